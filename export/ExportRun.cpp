#include "export/ExportRun.h"

#include <deque>
#include <exception>
#include <new>

#include "conversion/ReadAhead.h"
#include "export/ExportOutputFolder.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"

namespace {

// The days read but not yet in the account, in day order: a day the writer
// holds back counts as exported only once its output is whole on disk.
class PendingDays {
public:
    PendingDays(RunAccount& account, const ExportWriter& writer) : m_account(account), m_writer(writer) {}

    // The day as it stays until accounted for; a day to be written is
    // written through the reference, which the days after it do not move.
    DayAccount& Add(DayAccount day) {
        const bool written = day.outcome == DayOutcome::Converted;
        m_days.push_back({std::move(day), written});
        return m_days.back().day;
    }

    // Accounts for every day up to the first that the writer has not yet kept.
    void Settle() {
        while (!m_days.empty() && (!m_days.front().written || m_nKept < m_writer.DaysKept())) {
            if (m_days.front().written) ++m_nKept;
            m_account.Record(m_days.front().day);
            m_days.pop_front();
        }
    }

    // The export stopped: what the writer has not kept is not exported, and
    // nothing of those days is noted as saved in some way.
    void Abandon(const FileFailure& failure, ExportNotes& notes) {
        Settle();
        std::size_t index = m_nKept;  // of the next day handed to the writer
        for (Pending& pending : m_days) {
            if (!pending.written || m_writer.DayKept(index++)) continue;
            pending.day.outcome = DayOutcome::NotWritten;
            pending.day.failure = failure;
            const VariantDate day = pending.day.day;
            std::erase_if(notes.namesChanged, [&](const NameChange& change) { return change.day.IsSame(day); });
            std::erase_if(notes.namedOnly, [&](const NamedOnly& named) { return named.day.IsSame(day); });
        }
        for (const Pending& pending : m_days) m_account.Record(pending.day);
        m_days.clear();
    }

    // The export was asked to stop and is removed whole: each day handled
    // counts as it was read, whether or not the writer had kept it yet.
    void RecordAsRead() {
        for (const Pending& pending : m_days) m_account.Record(pending.day);
        m_days.clear();
    }

private:
    struct Pending {
        DayAccount day;
        bool written;  // handed to the writer
    };
    RunAccount& m_account;
    const ExportWriter& m_writer;
    std::deque<Pending> m_days;
    std::size_t m_nKept = 0;
};

}  // namespace

void ExportDays(ExportSource& source, ExportWriter& writer, const VariantDate& first, const VariantDate& last,
                ExportResult& result, RunObserver* observer, std::size_t readAheadDays) {
    RunAccount& account = result.account;
    account.daysInRange = DaysInRange(first, last);
    std::int64_t done = 0;
    if (observer) observer->OnProgress(done, account.daysInRange);
    PendingDays pending(account, writer);
    try {
        // What the format makes of a day alone is made ahead of its turn,
        // by whichever thread is free; a day it fails on is prepared again in
        // its turn, and fails there as it always did.
        auto prepare = [&writer](const ReadDay& read) -> std::unique_ptr<DayPreparation> {
            return writer.PrepareDay(read.entry);
        };
        CReadAhead ahead([&source](const VariantDate& day, CDiaryEntry& entry) { return source.Read(day, entry); },
                         first, last, readAheadDays, prepare);
        ReadDay read;
        while (ahead.Next(read)) {
            if (read.error) std::rethrow_exception(read.error);
            DayAccount& dayAccount = pending.Add(std::move(read.account));
            if (dayAccount.outcome == DayOutcome::Converted) {
                if (!read.prepared) read.prepared = writer.PrepareDay(read.entry);
                writer.WriteDay(read.entry, static_cast<PreparedDay&>(*read.prepared), dayAccount, result.notes);
            }
            pending.Settle();
            if (observer) observer->OnProgress(++done, account.daysInRange);
            if (observer && observer->StopRequested()) {
                pending.RecordAsRead();
                result.interrupted = true;
                return;
            }
        }
        writer.AllowSecondThread(readAheadDays > 0);
        writer.Finish(result.notes);
        pending.Settle();
    } catch (const CFileException& error) {
        pending.Abandon(FailureFromException(error.Path(), kFailureExportStopped, error), result.notes);
        throw;
    } catch (const std::bad_alloc&) {
        pending.Abandon({u"", kFailureExportStopped, "", "Out of memory."}, result.notes);
        throw;
    }
}

void ExportInto(ExportFormat format, const std::u16string& outputFolder, ExportSource& source, const VariantDate& first,
                const VariantDate& last, ExportResult& result, RunObserver* observer, std::size_t readAheadDays) {
    {
        const auto writer = MakeExportWriter(format, outputFolder, last);
        ExportDays(source, *writer, first, last, result, observer, readAheadDays);
        if (!result.interrupted) return;
    }  // the writer gone, its files under temporary names are gone with it
    // Part of an export is no export: pages without their front page, or
    // notes that look like a shorter range's whole. The folder was new or
    // empty and the diary is untouched, so removing all of it loses nothing
    // and the same export can be run again into the same folder.
    result.notRemoved = EmptyExportOutput(outputFolder);
}
