#include "export/RunExport.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "backup/BackupRecord.h"
#include "conversion/DiaryOpening.h"
#include "diary/MessageText.h"
#include "diary/Messages.h"
#include "export/BackupFolderSource.h"
#include "export/ExportOutputFolder.h"
#include "export/OldDiarySource.h"
#include "source/SourceFolder.h"

namespace {

std::u16string WithPath(const char16_t* message, const std::u16string& path) {
    return std::u16string(message) + u"\n" + path;
}

std::optional<std::u16string> OutputRefusal(const std::u16string& folder) {
    const auto refusal = PrepareExportOutput(folder);
    if (!refusal) return std::nullopt;
    switch (*refusal) {
    case ExportOutputRefusal::NotCreated: return WithPath(kMsgExportOutputNotCreated, folder);
    case ExportOutputRefusal::NotAFolder: return WithPath(kMsgExportOutputIsFile, folder);
    case ExportOutputRefusal::NotListed: return WithPath(kMsgExportOutputNotListed, folder);
    case ExportOutputRefusal::NotEmpty: break;
    }
    return std::u16string(kMsgFolderInUse);
}

// The old diary opened for reading, or the message that refuses it.
std::unique_ptr<ExportSource> OpenOldDiary(const ExportRequest& request, std::u16string& refusal) {
    CSourceFolder source(request.sourceFolder);
    std::u16string diaryKey;
    if (auto book = CheckBookFile(source)) {
        refusal = book->message;
        return nullptr;
    }
    if (auto book = ReadDiaryKeyOf(source, request.settings, diaryKey)) {
        refusal = book->message;
        return nullptr;
    }
    if (auto range = DiaryRangeRefusal(source, request.firstDay, request.lastDay)) {
        refusal = *range;
        return nullptr;
    }
    return std::make_unique<OldDiarySource>(request.sourceFolder, diaryKey);
}

// A backup opened for reading, or the message that refuses it: the same
// range refusals as an old diary's, from its day files.
std::unique_ptr<ExportSource> OpenBackup(const ExportRequest& request, std::u16string& refusal) {
    auto backup = std::make_unique<BackupFolderSource>(request.sourceFolder, request.settings.backupKey);
    const auto span = backup->DayFileSpan();
    if (IsRangeReversed(request.firstDay, request.lastDay)) {
        refusal = kMsgRangeReversed;
    } else if (!span) {
        refusal = kMsgBackupWithoutDays;
    } else if (!backup->HasDayFileIn(request.firstDay, request.lastDay)) {
        refusal = FillMessage(kMsgRangeWithoutDiary, {PickerDateText(span->first), PickerDateText(span->last)});
    } else {
        return backup;
    }
    return nullptr;
}

// Why a folder that is neither kind of source cannot be exported: a stopped
// conversion's folder looks like a backup to a person, but is none.
// (No folder named is not the working folder.)
const char16_t* NoSourceRefusal(const std::u16string& sourceFolder) {
    return !sourceFolder.empty() && IsUnfinishedOutput(sourceFolder) ? kMsgExportSourceUnfinished : kMsgExportNoSource;
}

}  // namespace

ExportSourceDays LookAtExportSource(const std::u16string& sourceFolder) {
    ExportSourceDays found;
    found.kind = sourceFolder.empty() ? ExportSourceKind::None : ChooseExportSource(sourceFolder);
    if (found.kind == ExportSourceKind::None && !sourceFolder.empty()) {
        found.refusal = NoSourceRefusal(sourceFolder);
        found.unfinishedConversion = found.refusal == kMsgExportSourceUnfinished;
    }
    if (found.kind == ExportSourceKind::OldDiary) found.days = FindMonthRange(sourceFolder);
    if (found.kind == ExportSourceKind::Backup) {
        if (const auto span = BackupFolderSource(sourceFolder, {}).DayFileSpan())
            found.days = DayRange {span->first, span->last};
    }
    return found;
}

ExportRunResult RunExport(const ExportRequest& request, RunObserver& observer) {
    ExportRunResult result;
    const auto refuse = [&](std::u16string message) {
        result.refusal = std::move(message);
        observer.ShowMessage(result.refusal);
        return result;
    };
    if (!request.sourceFolder.empty()) result.sourceKind = ChooseExportSource(request.sourceFolder);
    if (result.sourceKind == ExportSourceKind::None) return refuse(NoSourceRefusal(request.sourceFolder));
    if (request.outputFolder.empty()) return refuse(kMsgExportNoOutput);
    if (request.firstDay.m_status != DateStatus::Valid || request.lastDay.m_status != DateStatus::Valid)
        return refuse(kMsgRangeReversed);
    std::u16string why;
    const auto source = result.sourceKind == ExportSourceKind::OldDiary ? OpenOldDiary(request, why)
                                                                        : OpenBackup(request, why);
    if (!source) return refuse(why);
    if (auto output = OutputRefusal(request.outputFolder)) return refuse(*output);

    try {
        ExportInto(request.format, request.outputFolder, *source, request.firstDay, request.lastDay, result.exported,
                   &observer, static_cast<std::size_t>(std::max(request.settings.readAheadDays, 0)));
        result.outcome = result.exported.interrupted ? RunOutcome::Interrupted : RunOutcome::Completed;
    } catch (...) {
        result.outcome = RunOutcome::Stopped;
        result.error = std::current_exception();
    }
    return result;
}
