#include "conversion/RunConversion.h"

#include <algorithm>
#include <cstdint>

#include "backup/BackupDayFile.h"
#include "backup/BackupRecord.h"
#include "conversion/DayStep.h"
#include "conversion/DiaryOpening.h"
#include "conversion/ReadAhead.h"
#include "diary/Messages.h"
#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "source/DayFile.h"
#include "source/SourceFolder.h"

namespace {

// Shows the busy cursor for the life of the run, whichever way it ends.
class WaitCursor {
public:
    explicit WaitCursor(RunHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~WaitCursor() {
        try {
            m_host.EndWaitCursor();
        } catch (...) {
            // Ending the cursor must never turn a finished run into a failed one.
        }
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    RunHost& m_host;
};

// A folder text is refused rather than cut when the longest path built on it
// could not be opened; every day file path has the same length.
bool SourceFolderFits(const std::u16string& sourceFolder) {
    return IsPathOpenable(DayFilePath(sourceFolder, VariantDate::FromDay(2000, 1, 1)));
}

// A day file is written under a longer temporary name first; that one must fit too.
bool OutputFolderFits(const std::u16string& outputFolder) {
    const std::u16string dayFolder = outputFolder + kDayFolderName + kPathSeparator;
    return IsPathOpenable(PartialFilePath(BackupDayFilePath(dayFolder, VariantDate::FromDay(2000, 1, 1))));
}

// The user hears of every day file, month folder and attached file that exists
// but does not come over; a file the diary itself lacks passes in silence.
void ShowReadMessages(MessageSink& sink, const DayAccount& account, bool firstOfUnreadableMonth) {
    switch (account.outcome) {
    case DayOutcome::Unreadable:
    case DayOutcome::Damaged: sink.ShowMessage(std::u16string(kMsgDayDamaged) + u"\n" + account.failure.path); return;
    case DayOutcome::MonthUnreadable:
        if (firstOfUnreadableMonth) sink.ShowMessage(std::u16string(kMsgDayDamaged) + u"\n" + account.failure.path);
        return;
    default: break;
    }
    for (const AttachmentAccount& attachment : account.attachments) {
        if (IsAttachmentLost(attachment.outcome))
            sink.ShowMessage(std::u16string(kMsgAttachmentUnreadable) + u"\n" + attachment.failure.path);
    }
}

// Writes the day; a slot whose file cannot be copied is reported like one that
// could not be read, and the day written again without it.
void WriteDay(RunHost& host, const ConversionSettings& settings, const VariantDate& day, CDiaryEntry& entry,
              DayAccount& account, const std::u16string& dayFolder) {
    for (;;) {
        LostAttachment lost;
        switch (WriteDayFile(entry, dayFolder, day, settings.backupKey, host, &account.failure, &lost)) {
        case DayWriteResult::Written: return;
        case DayWriteResult::NotWritten: account.outcome = DayOutcome::NotWritten; return;
        case DayWriteResult::AttachmentLost:
            host.ShowMessage(std::u16string(kMsgAttachmentUnreadable) + u"\n" + lost.failure.path);
            MarkAttachmentLost(account, lost.slot, lost.outcome, std::move(lost.failure));
            entry.EmptyAttachmentSlot(lost.slot);
            break;
        }
    }
}

void ConvertDay(RunHost& host, const ConversionSettings& settings, ReadDay& read, const std::u16string& dayFolder,
                std::u16string& lastUnreadableMonth) {
    if (read.error) std::rethrow_exception(read.error);
    const VariantDate& day = read.day;
    CDiaryEntry& entry = read.entry;
    DayAccount& account = read.account;
    const bool newMonth = account.outcome == DayOutcome::MonthUnreadable && account.failure.path != lastUnreadableMonth;
    if (newMonth) lastUnreadableMonth = account.failure.path;
    ShowReadMessages(host, account, newMonth);
    if (account.outcome == DayOutcome::Converted) WriteDay(host, settings, day, entry, account, dayFolder);
    host.OnDayAccounted(account, entry);
}

}  // namespace

bool IsFolderEmpty(const std::u16string& folder, MessageSink& sink) {
    CFolderSearch search;
    if (!search.Start(folder)) return true;
    FolderEntry entry;
    while (search.Next(entry)) {
        // A link (to a folder or not) is somebody's: the folder is in use.
        if (entry.isDirectory && !entry.isLink) continue;
        search.Close();
        sink.ShowMessage(kMsgFolderInUse);
        return false;
    }
    return true;
}

RunOutcome RunConversion(RunHost& host) {
    const ConversionSettings settings = host.Settings();

    const std::u16string sourceFolder = host.SourceFolderText();
    if (!SourceFolderFits(sourceFolder)) {
        host.ShowMessage(kMsgSourcePathTooLong);
        return RunOutcome::Refused;
    }
    CSourceFolder source(sourceFolder);
    if (const auto refusal = CheckBookFile(source)) {
        host.ShowMessage(refusal->message);
        host.OnBookRefused(refusal->failure);
        return RunOutcome::Refused;
    }
    const std::u16string outputFolder = host.OutputFolderText();
    if (!OutputFolderFits(outputFolder)) {
        host.ShowMessage(kMsgOutputPathTooLong);
        return RunOutcome::Refused;
    }
    if (!PathExists(outputFolder)) {
        host.ShowMessage(kMsgOutputNotFound);
        return RunOutcome::Refused;
    }
    if (!IsFolderEmpty(outputFolder, host)) return RunOutcome::Refused;

    std::u16string diaryKey;
    if (const auto refusal = ReadDiaryKeyOf(source, settings, diaryKey)) {
        host.ShowMessage(refusal->message);
        host.OnBookRefused(refusal->failure);
        return RunOutcome::Refused;
    }
    CDayStep step(source, diaryKey);

    // From here on the run always reaches its end message unless an error escapes.
    CreateFolder(outputFolder);
    FileFailure recordFailure;
    switch (WriteBackupRecord(outputFolder, host, &recordFailure)) {
    case BackupRecordResult::NameTaken:
        // Another run took the folder after it was found empty.
        host.ShowMessage(kMsgFolderInUse);
        return RunOutcome::Refused;
    case BackupRecordResult::NotCreated: host.OnBackupRecordNotWritten(recordFailure); break;
    case BackupRecordResult::Written: break;
    }
    const std::u16string dayFolder = outputFolder + kDayFolderName + kPathSeparator;
    CreateFolder(dayFolder);

    VariantDate day;
    VariantDate endDate;
    host.ReadStartDate(day);
    host.ReadEndDate(endDate);

    const std::int64_t dayCount = endDate.Difference(day).WholeDays();
    const auto high = static_cast<std::int32_t>(std::min<std::int64_t>(dayCount + 1, INT32_MAX));
    host.SetProgressRange(0, high);
    host.SetProgressStep(1);

    {
        WaitCursor cursor(host);
        std::u16string lastUnreadableMonth;
        // Messages, writes and progress stay on this thread, in day order; only
        // the reading runs ahead.
        CReadAhead ahead([&step](const VariantDate& current, CDiaryEntry& entry) { return step.Read(current, entry); },
                         day, endDate, static_cast<std::size_t>(std::max(settings.readAheadDays, 0)));
        ReadDay read;
        while (ahead.Next(read)) {
            ConvertDay(host, settings, read, dayFolder, lastUnreadableMonth);
            host.StepProgress();
        }
        host.ShowMessage(kMsgConversionFinished);
        host.EndWithOk();
    }
    return RunOutcome::Completed;
}
