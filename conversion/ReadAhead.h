#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "conversion/DayStep.h"

// What a preparer made of a day ahead of its turn, for the writer of the day,
// which knows its own kind.
struct DayPreparation {
    virtual ~DayPreparation() = default;
    // What it keeps in memory, for the read-ahead's budget.
    virtual std::size_t HeldBytes() const = 0;
};

// One day as the day step left it, waiting to be written.
struct ReadDay {
    VariantDate day;
    CDiaryEntry entry;
    DayAccount account;
    std::exception_ptr error;                  // an error the step let escape, raised again in the day's turn
    std::unique_ptr<DayPreparation> prepared;  // none where the preparer made nothing
};

// Walks the days from first to last through the day step on a thread of its
// own, at most depth days and about kReadAheadBytes of entries ahead of the
// one being written, so that reading and decoding overlap with writing while
// memory stays within the largest day and that budget. The days come out in
// order, each exactly as a one-thread walk would have read it; with depth 0
// no thread is started and each day is read when it is asked for. The days
// read are prepared by the reading thread and, where it would otherwise
// wait, by the writing one: two threads, both kept busy.
inline constexpr std::size_t kReadAheadBytes = 16u << 20;

class CReadAhead {
public:
    // Reads one day into a fresh entry: the day step's Read, as a rule.
    using DayReader = std::function<DayAccount(const VariantDate& day, CDiaryEntry& entry)>;
    // Work on a day just read that can be done ahead of its turn, on either
    // thread, two days at once (each alone: it may share nothing that
    // changes). Asked only for a day read whole; a preparer that fails leaves
    // nothing, so that the day's turn meets the failure where it always did.
    using DayPreparer = std::function<std::unique_ptr<DayPreparation>(const ReadDay& read)>;

    CReadAhead(DayReader reader, const VariantDate& first, const VariantDate& last, std::size_t depth,
               DayPreparer prepare = {});
    ~CReadAhead();  // stops the reading and waits for it
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // The next day in order; false after the last.
    bool Next(ReadDay& out);

private:
    // A day in the queue, prepared or waiting for a thread to prepare it.
    struct Slot {
        enum class State { Waiting, Preparing, Ready };
        ReadDay read;
        std::size_t bytes = 0;  // held, for the budget
        State state = State::Ready;
    };

    void ReadAll();
    ReadDay ReadOne(const VariantDate& day);
    bool NeedsPreparing(const ReadDay& read) const;
    void Prepare(ReadDay& read) const;
    // Under the lock:
    bool ReaderMayAdd(std::size_t bytes) const;
    bool WriterHasWork() const;
    Slot* OldestWaiting();
    void PrepareInPlace(std::unique_lock<std::mutex>& lock, Slot& slot);

    DayReader m_reader;
    DayPreparer m_prepare;
    CDayWalk m_walk;  // read by the reader thread alone, or by Next() without one
    std::size_t m_nDepth;
    bool m_bErrorRead = false;  // without a thread: nothing is read after an escaping error

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Slot> m_ready;  // no slot moves while it is being prepared
    std::size_t m_nReadyBytes = 0;
    std::size_t m_nWaiting = 0;  // slots waiting to be prepared
    bool m_bDone = false;        // the reader has walked the last day
    bool m_bStopped = false;     // the writer wants no more days
    bool m_bReaderWaiting = false;
    bool m_bWriterWaiting = false;
    std::thread m_thread;
};
