#include "conversion/RunConversion.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backup/BackupDayFile.h"
#include "backup/BackupRecord.h"
#include "conversion/DayStep.h"
#include "conversion/DiaryDays.h"
#include "conversion/DiaryOpening.h"
#include "conversion/ReadAhead.h"
#include "diary/MessageText.h"
#include "diary/Messages.h"
#include "platform/Ascii.h"
#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "source/DayFile.h"
#include "source/SourceFolder.h"

namespace {

// The backup day file the conversion makes of a day, encoded ahead of its turn.
struct EncodedDayFile final : DayPreparation {
    ArchiveImage image;
    std::size_t HeldBytes() const override { return image.bytes.size(); }
};

std::unique_ptr<DayPreparation> EncodeDay(const CDiaryEntry& entry, const ConversionSettings& settings) {
    auto encoded = std::make_unique<EncodedDayFile>();
    encoded->image = EncodeDayFile(entry, settings.backupKey);
    return encoded;
}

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

// An output folder inside the diary folder would be read as part of the diary;
// one that holds it would be no backup the restore reads alone.
bool FoldersOverlap(const std::u16string& sourceFolder, const std::u16string& outputFolder) {
    const std::u16string source = RealPath(sourceFolder);
    const std::u16string output = RealPath(outputFolder);
    return !source.empty() && !output.empty() && (IsInsideFolder(source, output) || IsInsideFolder(output, source));
}

// The stop message of a run that converted no day: why, with its first days.
std::u16string NoDayConvertedText(const RunAccount& account) {
    constexpr std::size_t kLines = 3;
    std::vector<std::pair<VariantDate, std::u16string>> lines;
    for (const DayAccount& day : account.failedDays) {
        const char16_t* line = day.outcome == DayOutcome::NotWritten ? kMsgDayNotWrittenLine : kMsgDayUnreadableLine;
        lines.emplace_back(day.day, FillMessage(line, {PickerDateText(day.day), day.failure.path}));
    }
    for (const RunAccount::Month& month : account.unreadableMonths)
        lines.emplace_back(month.day,
                           FillMessage(kMsgMonthUnreadableLine, {PickerDateText(month.day), month.failure.path}));
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first.IsBefore(b.first); });
    std::u16string text = kMsgNoDayConverted;
    for (std::size_t i = 0; i < std::min(lines.size(), kLines); ++i) text += u"\n" + lines[i].second;
    if (lines.size() > kLines)
        text += u"\n" + FillMessage(kMsgMoreLines, {AsciiToUtf16(std::to_string(lines.size() - kLines))});
    return text;
}

// The user hears of every day file, month folder and attached file that exists
// but does not come over; a file the diary itself lacks passes in silence.
void ShowReadMessages(RunObserver& observer, const DayAccount& account, bool firstOfUnreadableMonth) {
    switch (account.outcome) {
    case DayOutcome::Unreadable:
    case DayOutcome::Damaged:
        observer.ShowMessage(std::u16string(kMsgDayDamaged) + u"\n" + account.failure.path);
        return;
    case DayOutcome::MonthUnreadable:
        if (firstOfUnreadableMonth) observer.ShowMessage(std::u16string(kMsgDayDamaged) + u"\n" + account.failure.path);
        return;
    default: break;
    }
    for (const AttachmentAccount& attachment : account.attachments) {
        if (IsAttachmentLost(attachment.outcome))
            observer.ShowMessage(std::u16string(kMsgAttachmentUnreadable) + u"\n" + attachment.failure.path);
    }
}

// Writes the day; a slot whose file cannot be copied is reported like one that
// could not be read, and the day written again without it.
void WriteDay(RunObserver& observer, const ConversionSettings& settings, ReadDay& read, const std::u16string& dayFolder,
              const CFolderHandle& heldDayFolder) {
    const VariantDate& day = read.day;
    CDiaryEntry& entry = read.entry;
    DayAccount& account = read.account;
    for (;;) {
        LostAttachment lost;
        // The encoding made ahead holds until a slot is dropped.
        if (!read.prepared) read.prepared = EncodeDay(entry, settings);
        const auto& encoded = static_cast<const EncodedDayFile&>(*read.prepared);
        const DayWriteResult result = WriteEncodedDayFile(entry, encoded.image, dayFolder, day, &account.failure, &lost,
                                                          &heldDayFolder);
        switch (result) {
        case DayWriteResult::Written: return;
        case DayWriteResult::NotWritten:
            observer.ShowMessage(kMsgDayWriteError);
            account.outcome = DayOutcome::NotWritten;
            return;
        case DayWriteResult::AttachmentLost:
            observer.ShowMessage(std::u16string(kMsgAttachmentUnreadable) + u"\n" + lost.failure.path);
            MarkAttachmentLost(account, lost.slot, lost.outcome, std::move(lost.failure));
            entry.EmptyAttachmentSlot(lost.slot);
            read.prepared.reset();
            break;
        }
    }
}

void ConvertDay(RunObserver& observer, const ConversionSettings& settings, ReadDay& read,
                const std::u16string& dayFolder, const CFolderHandle& heldDayFolder,
                std::u16string& lastUnreadableMonth, RunAccount& runAccount) {
    if (read.error) std::rethrow_exception(read.error);
    DayAccount& account = read.account;
    const bool newMonth = account.outcome == DayOutcome::MonthUnreadable && account.failure.path != lastUnreadableMonth;
    if (newMonth) lastUnreadableMonth = account.failure.path;
    ShowReadMessages(observer, account, newMonth);
    if (account.outcome == DayOutcome::Converted) WriteDay(observer, settings, read, dayFolder, heldDayFolder);
    runAccount.Record(account);
    observer.OnDayAccounted(account, read.entry);
}

RunRefusal Refusal(RunRefusal::Kind kind, const std::u16string& path) {
    RunRefusal refusal;
    refusal.kind = kind;
    refusal.path = path;
    return refusal;
}

// Refused when a file lies directly in the folder (unless it cannot be
// searched); ownMark: the run's own mark, which does not count.
std::optional<RunRefusal> OutputInUseRefusal(const std::u16string& folder, bool ownMark = false) {
    CFolderSearch search;
    if (!search.Start(folder)) return std::nullopt;
    FolderEntry entry;
    while (search.Next(entry)) {
        // A link (to a folder or not) is somebody's: the folder is in use.
        if (entry.isDirectory && !entry.isLink) continue;
        if (ownMark && !entry.isDirectory && entry.name == kUnfinishedMarkFileName) continue;
        search.Close();
        return Refusal(IsUnfinishedOutput(folder) ? RunRefusal::Kind::OutputUnfinished : RunRefusal::Kind::OutputInUse,
                       folder);
    }
    return std::nullopt;
}

// The refusals after the source folder's length, in the order the dialog has
// always made them; nothing is created or written before the last of them.
std::optional<RunRefusal> CheckRequest(const RunRequest& request, CSourceFolder& source, std::u16string& diaryKey,
                                       DayRange& range) {
    using Kind = RunRefusal::Kind;
    const std::u16string& sourceFolder = request.sourceFolder;
    const std::u16string& outputFolder = request.outputFolder;
    if (auto refusal = CheckBookFile(source)) return refusal;
    if (!OutputFolderFits(outputFolder)) return Refusal(Kind::OutputPathTooLong, outputFolder);
    if (!PathExists(outputFolder)) return Refusal(Kind::OutputNotFound, outputFolder);
    if (auto refusal = OutputInUseRefusal(outputFolder)) return refusal;
    if (FoldersOverlap(sourceFolder, outputFolder)) return Refusal(Kind::OutputOverlapsSource, outputFolder);
    if (auto refusal = ReadDiaryKeyOf(source, request.settings, diaryKey)) return refusal;
    if (auto refusal = ResolveDiaryRange(sourceFolder, request.firstDay, request.lastDay, range)) return refusal;
    return DiaryRangeRefusal(source, range.firstDay, range.lastDay);
}

RunOutcome Convert(const RunRequest& request, RunObserver& observer, RunResult& result) {
    const ConversionSettings& settings = request.settings;
    const std::u16string& outputFolder = request.outputFolder;
    if (!SourceFolderFits(request.sourceFolder)) {
        result.refusal = Refusal(RunRefusal::Kind::SourcePathTooLong, request.sourceFolder);
        return RunOutcome::Refused;
    }
    CSourceFolder source(request.sourceFolder);
    std::u16string diaryKey;
    result.refusal = CheckRequest(request, source, diaryKey, result.range);
    if (result.refusal) return RunOutcome::Refused;
    CDayStep step(source, diaryKey);
    const VariantDate& firstDay = result.range.firstDay;
    const VariantDate& lastDay = result.range.lastDay;

    // From here on the folder is the run's: held by the unfinished run's mark
    // until the record takes its place at the end.
    CreateFolder(outputFolder);
    FileFailure recordFailure;
    COutputFolderClaim claim;
    switch (claim.Claim(outputFolder, &recordFailure)) {
    case BackupRecordResult::NameTaken:
        // Another run took the folder after it was found empty.
        result.refusal = Refusal(RunRefusal::Kind::OutputInUse, outputFolder);
        return RunOutcome::Refused;
    case BackupRecordResult::NotCreated:
        // Nothing can be made there, the record no more than the mark: the days say so one by one.
        observer.ShowMessage(kMsgRecordCannotBeCreated);
        result.account.backupRecordFailure = recordFailure;
        break;
    case BackupRecordResult::Written:
        // Another run may have been through the whole folder between the look and the claim: its record says so.
        if (OutputInUseRefusal(outputFolder, true)) {
            claim.Release();
            result.refusal = Refusal(RunRefusal::Kind::OutputInUse, outputFolder);
            return RunOutcome::Refused;
        }
        break;
    }
    const std::u16string dayFolder = outputFolder + kDayFolderName + kPathSeparator;
    CreateFolder(dayFolder);
    // Held where the system can, so that each day is written into it by name.
    CFolderHandle heldDayFolder;
    heldDayFolder.OpenPlain(dayFolder);

    RunAccount& account = result.account;
    account.daysInRange = DaysInRange(firstDay, lastDay);
    std::int64_t done = 0;
    observer.OnProgress(done, account.daysInRange);
    std::u16string lastUnreadableMonth;
    bool stopped = false;
    {
        // Messages, writes and progress stay on this thread, in day order; the
        // reading runs ahead, and so does the encoding of the day files (their
        // bodies enciphered). One that fails to encode is left to its turn, which
        // fails the same way where the run always met it.
        auto encode = [&settings](const ReadDay& read) { return EncodeDay(read.entry, settings); };
        CReadAhead ahead([&step](const VariantDate& current, CDiaryEntry& entry) { return step.Read(current, entry); },
                         firstDay, lastDay, static_cast<std::size_t>(std::max(settings.readAheadDays, 0)), encode);
        ReadDay read;
        while (ahead.Next(read)) {
            ConvertDay(observer, settings, read, dayFolder, heldDayFolder, lastUnreadableMonth, account);
            observer.OnProgress(++done, account.daysInRange);
            stopped = observer.StopRequested();
            if (stopped) break;
        }
    }
    heldDayFolder.Close();
    if (stopped) {
        // Days written keep the mark: the folder says it is no backup, and a later run into it
        // says why. A stop before any day came over leaves the folder as it was found.
        if (account.daysConverted == 0) {
            RemoveEmptyFolder(dayFolder);
            claim.Release();
        }
        return RunOutcome::Interrupted;
    }

    if (account.daysConverted == 0) {
        // No day, no backup: the folder is left as it was found, and nobody is told to restore it.
        RemoveEmptyFolder(dayFolder);
        claim.Release();
        observer.ShowMessage(NoDayConvertedText(account));
        return RunOutcome::NothingConverted;
    }
    // The day files reach the disk before the record names the folder a backup, and the
    // record before the end message: a disk pulled out after it loses nothing.
    FlushFolderToDisk(outputFolder);
    if (!account.backupRecordFailure) {
        switch (WriteBackupRecord(outputFolder, &recordFailure)) {
        case BackupRecordResult::Written:
            FlushFolderToDisk(outputFolder);
            claim.Release();
            account.backupRecordWritten = true;
            break;
        case BackupRecordResult::NameTaken:
        case BackupRecordResult::NotCreated:
            observer.ShowMessage(kMsgRecordCannotBeCreated);
            account.backupRecordFailure = recordFailure;
            break;
        }
    }
    observer.ShowMessage(kMsgConversionFinished);
    return RunOutcome::Completed;
}

}  // namespace

RunResult RunConversion(const RunRequest& request, RunObserver& observer) {
    RunResult result;
    try {
        result.outcome = Convert(request, observer, result);
    } catch (...) {
        result.outcome = RunOutcome::Stopped;
        result.error = std::current_exception();
    }
    return result;
}
