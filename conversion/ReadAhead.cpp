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

}  // namespace

ReadDay CReadAhead::ReadOne(const VariantDate& day) {
    ReadDay read;
    read.day = day;
    try {
        read.account = m_reader(day, read.entry);
    } catch (...) {
        read.error = std::current_exception();
        return read;
    }
    if (m_prepare && read.account.outcome == DayOutcome::Converted) {
        try {
            read.prepared = m_prepare(read);
        } catch (...) {
            read.prepared.reset();
        }
    }
    return read;
}

// The threads wake each other for a batch of days rather than for each day:
// the writer once a few days are ready, the reader once the queue is half
// empty; either wakes the other at once before it waits itself.
bool CReadAhead::ReaderMayAdd(std::size_t bytes) const {
    return m_ready.empty() || (m_ready.size() < m_nDepth && m_nReadyBytes + bytes <= kReadAheadBytes);
}

void CReadAhead::ReadAll() {
    VariantDate day;
    while (m_walk.Next(day)) {
        ReadDay read = ReadOne(day);
        const bool failed = static_cast<bool>(read.error);
        const std::size_t bytes = HeldBytes(read);
        std::unique_lock<std::mutex> lock(m_mutex);
        // A day larger than the budget still goes, alone.
        if (!m_bStopped && !ReaderMayAdd(bytes)) {
            if (m_bWriterWaiting) m_changed.notify_all();
            m_bReaderWaiting = true;
            m_changed.wait(lock, [&] {
                return m_bStopped || m_ready.empty() ||
                       (ReaderMayAdd(bytes) && m_ready.size() <= m_nDepth / 2 && m_nReadyBytes <= kReadAheadBytes / 2);
            });
            m_bReaderWaiting = false;
        }
        if (m_bStopped) break;
        m_nReadyBytes += bytes;
        m_ready.push_back(std::move(read));
        const bool wake = m_bWriterWaiting && (failed || m_ready.size() >= (m_nDepth + 1) / 2 || !ReaderMayAdd(0));
        lock.unlock();
        if (wake) m_changed.notify_all();
        // An escaping error ends the run in its day's turn: nothing after it is read.
        if (failed) break;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bDone = true;
    }
    m_changed.notify_all();
}

bool CReadAhead::Next(ReadDay& out) {
    if (m_nDepth == 0) {
        VariantDate day;
        if (m_bErrorRead || !m_walk.Next(day)) return false;
        out = ReadOne(day);
        m_bErrorRead = static_cast<bool>(out.error);
        return true;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_ready.empty() && !m_bDone) {
        if (m_bReaderWaiting) m_changed.notify_all();
        m_bWriterWaiting = true;
        m_changed.wait(lock, [&] { return !m_ready.empty() || m_bDone; });
        m_bWriterWaiting = false;
    }
    if (m_ready.empty()) return false;
    out = std::move(m_ready.front());
    m_ready.pop_front();
    m_nReadyBytes -= HeldBytes(out);
    const bool wake = m_bReaderWaiting && m_ready.size() <= m_nDepth / 2 && m_nReadyBytes <= kReadAheadBytes / 2;
    lock.unlock();
    if (wake) m_changed.notify_all();
    return true;
}
