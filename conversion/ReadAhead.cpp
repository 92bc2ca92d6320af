#include "conversion/ReadAhead.h"

CReadAhead::CReadAhead(DayReader reader, const VariantDate& first, const VariantDate& last, std::size_t depth,
                       DayPreparer prepare)
    : m_reader(std::move(reader)), m_prepare(std::move(prepare)), m_walk(first, last), m_nDepth(depth) {
    if (m_nDepth > 0) m_thread = std::thread([this] { ReadAll(); });
}

CReadAhead::~CReadAhead() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopped = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

namespace {

// What a read day holds in memory, near enough to keep read-ahead within its budget.
std::size_t HeldBytes(const ReadDay& read) {
    const CDiaryEntry& entry = read.entry;
    std::size_t bytes = 2 * (entry.m_strTitle.size() + entry.m_strBody.size());
    for (const CByteSource& data : entry.m_srcAttachData) bytes += data.HeldBytes();
    if (read.prepared) bytes += read.prepared->HeldBytes();
    return bytes;
}

// Days read and not yet prepared that the reading thread lets gather before
// it prepares one: the writer, when it has nothing to write, prepares the
// others.
constexpr std::size_t kWaitingBeforePreparing = 2;

}  // namespace

ReadDay CReadAhead::ReadOne(const VariantDate& day) {
    ReadDay read;
    read.day = day;
    try {
        read.account = m_reader(day, read.entry);
    } catch (...) {
        read.error = std::current_exception();
    }
    return read;
}

bool CReadAhead::NeedsPreparing(const ReadDay& read) const {
    return m_prepare && !read.error && read.account.outcome == DayOutcome::Converted;
}

void CReadAhead::Prepare(ReadDay& read) const {
    try {
        read.prepared = m_prepare(read);
    } catch (...) {
        read.prepared.reset();
    }
}

CReadAhead::Slot* CReadAhead::OldestWaiting() {
    if (m_nWaiting == 0) return nullptr;
    for (Slot& slot : m_ready)
        if (slot.state == Slot::State::Waiting) return &slot;
    return nullptr;
}

// Under the lock, which it lets go while it prepares: the slot stays where
// it is, since no one takes a slot that is being prepared.
void CReadAhead::PrepareInPlace(std::unique_lock<std::mutex>& lock, Slot& slot) {
    slot.state = Slot::State::Preparing;
    --m_nWaiting;
    lock.unlock();
    Prepare(slot.read);
    const std::size_t added = slot.read.prepared ? slot.read.prepared->HeldBytes() : 0;
    lock.lock();
    slot.state = Slot::State::Ready;
    slot.bytes += added;
    m_nReadyBytes += added;
}

// The threads wake each other for a batch of days rather than for each day:
// the writer once a few days are ready, the reader once the queue is half
// empty; either wakes the other at once before it waits itself.
bool CReadAhead::ReaderMayAdd(std::size_t bytes) const {
    return m_ready.empty() || (m_ready.size() < m_nDepth && m_nReadyBytes + bytes <= kReadAheadBytes);
}

bool CReadAhead::WriterHasWork() const {
    if (m_nWaiting > 0) return true;  // a day for it to prepare
    if (m_ready.empty() || m_ready.front().state == Slot::State::Preparing) return false;
    return m_bDone || m_bReaderWaiting || m_ready.front().read.error || m_ready.size() >= (m_nDepth + 1) / 2;
}

void CReadAhead::ReadAll() {
    VariantDate day;
    std::unique_lock<std::mutex> lock(m_mutex);
    bool walking = true;
    while (!m_bStopped) {
        if (m_nWaiting >= kWaitingBeforePreparing || (!walking && m_nWaiting > 0)) {
            PrepareInPlace(lock, *OldestWaiting());
            if (m_bWriterWaiting && WriterHasWork()) m_changed.notify_all();
            continue;
        }
        if (!walking) break;
        lock.unlock();
        if (!m_walk.Next(day)) {
            lock.lock();
            walking = false;
            continue;
        }
        Slot slot;
        slot.read = ReadOne(day);
        const bool failed = static_cast<bool>(slot.read.error);
        slot.bytes = HeldBytes(slot.read);
        slot.state = NeedsPreparing(slot.read) ? Slot::State::Waiting : Slot::State::Ready;
        lock.lock();
        // A day larger than the budget still goes, alone. While it may not,
        // the days waiting are prepared.
        while (!m_bStopped && !ReaderMayAdd(slot.bytes)) {
            if (m_nWaiting > 0) {
                PrepareInPlace(lock, *OldestWaiting());
                continue;
            }
            if (m_bWriterWaiting) m_changed.notify_all();
            m_bReaderWaiting = true;
            m_changed.wait(lock, [&] {
                return m_bStopped || m_ready.empty() ||
                       (ReaderMayAdd(slot.bytes) && m_ready.size() <= m_nDepth / 2 &&
                        m_nReadyBytes <= kReadAheadBytes / 2);
            });
            m_bReaderWaiting = false;
        }
        if (m_bStopped) break;
        m_nReadyBytes += slot.bytes;
        if (slot.state == Slot::State::Waiting) ++m_nWaiting;
        m_ready.push_back(std::move(slot));
        // An escaping error ends the run in its day's turn: nothing after it is read.
        if (failed) walking = false;
        if (m_bWriterWaiting && (failed || !ReaderMayAdd(0) || WriterHasWork())) m_changed.notify_all();
    }
    m_bDone = true;
    lock.unlock();
    m_changed.notify_all();
}

bool CReadAhead::Next(ReadDay& out) {
    if (m_nDepth == 0) {
        VariantDate day;
        if (m_bErrorRead || !m_walk.Next(day)) return false;
        out = ReadOne(day);
        m_bErrorRead = static_cast<bool>(out.error);
        if (NeedsPreparing(out)) Prepare(out);
        return true;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_ready.empty() || m_ready.front().state == Slot::State::Preparing) {
        if (m_ready.empty() && m_bDone) return false;
        // Rather than wait for the day being prepared, prepare one after it.
        if (Slot* waiting = OldestWaiting()) {
            PrepareInPlace(lock, *waiting);
            continue;
        }
        if (m_bReaderWaiting) m_changed.notify_all();
        m_bWriterWaiting = true;
        m_changed.wait(lock, [&] { return WriterHasWork() || (m_ready.empty() && m_bDone); });
        m_bWriterWaiting = false;
    }
    Slot slot = std::move(m_ready.front());
    m_ready.pop_front();
    m_nReadyBytes -= slot.bytes;
    const bool unprepared = slot.state == Slot::State::Waiting;
    if (unprepared) --m_nWaiting;
    const bool wake = m_bReaderWaiting && m_ready.size() <= m_nDepth / 2 && m_nReadyBytes <= kReadAheadBytes / 2;
    lock.unlock();
    if (wake) m_changed.notify_all();
    // Its turn came before anyone prepared it.
    if (unprepared) Prepare(slot.read);
    out = std::move(slot.read);
    return true;
}
