#include "conversion/RunConversion.h"

#include <algorithm>
#include <cstdint>

#include "backup/BackupDayFile.h"
#include "backup/BackupRecord.h"
#include "conversion/RunMessages.h"
#include "platform/FileSystem.h"
#include "source/DiaryBook.h"
#include "source/DayFile.h"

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

bool OutputFolderFits(const std::u16string& outputFolder) {
    const std::u16string dayFolder = outputFolder + kDayFolderName + kPathSeparator;
    return IsPathOpenable(BackupDayFilePath(dayFolder, VariantDate::FromDay(2000, 1, 1)));
}

void ConvertDay(RunHost& host, const ConversionSettings& settings, const std::u16string& diaryKey,
                const std::u16string& sourceFolder, const std::u16string& dayFolder, const VariantDate& day) {
    CDiaryEntry entry;
    DayReadNotes notes;
    switch (ReadDayFile(diaryKey, entry, sourceFolder, day, notes)) {
    case DayReadResult::NotOpened:
        return;
    case DayReadResult::Damaged: {
        const std::u16string path = DayFilePath(sourceFolder, day);
        host.ShowMessage(std::u16string(kMsgDayDamaged) + u"\n" + path);
        host.OnDayNotConverted(day, DayFailure::Damaged, path, notes.damage);
        return;
    }
    case DayReadResult::Read:
        break;
    }
    for (const AttachmentIssue& issue : notes.attachmentIssues) host.OnAttachmentLeftOut(day, issue);
    std::string reason;
    if (WriteDayFile(entry, dayFolder, day, settings.backupKey, host, &reason))
        host.OnDayConverted(day, entry);
    else
        host.OnDayNotConverted(day, DayFailure::WriteFailed, BackupDayFilePath(dayFolder, day), reason);
}

}  // namespace

bool IsFolderEmpty(const std::u16string& folder, MessageSink& sink) {
    CFolderSearch search;
    if (!search.Start(folder)) return true;
    FolderEntry entry;
    while (search.Next(entry)) {
        if (entry.isDirectory) continue;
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
    if (!PathExists(sourceFolder + kBookFileName)) {
        host.ShowMessage(kMsgBookNotFound);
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
    switch (ReadDiaryKey(sourceFolder, diaryKey, settings.bookKey)) {
    case BookReadResult::NotOpened:
        return RunOutcome::Refused;
    case BookReadResult::Damaged:
        host.ShowMessage(kMsgBookDamaged);
        return RunOutcome::Refused;
    case BookReadResult::Read:
        break;
    }

    // From here on the run always reaches its end message unless an error escapes.
    CreateFolder(outputFolder);
    WriteBackupRecord(outputFolder, host);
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
        // Two dates without a value would compare equal for ever; only real dates are walked.
        const bool walkable = day.m_status == DateStatus::Valid && endDate.m_status == DateStatus::Valid;
        while (walkable && day.IsAtMost(endDate)) {
            ConvertDay(host, settings, diaryKey, sourceFolder, dayFolder, day);
            host.StepProgress();
            day.Add(DaySpan {1.0, DateStatus::Valid});
        }
        host.ShowMessage(kMsgConversionFinished);
        host.EndWithOk();
    }
    return RunOutcome::Completed;
}
