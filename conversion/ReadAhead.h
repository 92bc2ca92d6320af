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
// memory stays within the largest day and that budget. The days come out in order, each exactly as a
// one-thread walk would have read it; with depth 0 no thread is started and
// each day is read when it is asked for.
inline constexpr std::size_t kReadAheadBytes = 16u << 20;

class CReadAhead {
public:
    // Reads one day into a fresh entry: the day step's Read, as a rule.
    using DayReader = std::function<DayAccount(const VariantDate& day, CDiaryEntry& entry)>;
    // Work on a day just read that can be done ahead of its turn, on the same
    // thread. Asked only for a day read whole; a preparer that fails leaves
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
    void ReadAll();
    bool ReaderMayAdd(std::size_t bytes) const;  // under the lock
    ReadDay ReadOne(const VariantDate& day);

    DayReader m_reader;
    DayPreparer m_prepare;
    CDayWalk m_walk;  // read by the reader thread alone, or by Next() without one
    std::size_t m_nDepth;
    bool m_bErrorRead = false;  // without a thread: nothing is read after an escaping error

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ReadDay> m_ready;
    std::size_t m_nReadyBytes = 0;
    bool m_bDone = false;     // the reader has walked the last day
    bool m_bStopped = false;  // the writer wants no more days
    bool m_bReaderWaiting = false;
    bool m_bWriterWaiting = false;
    std::thread m_thread;
};
