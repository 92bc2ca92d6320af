/*
 * Decides whether an export can start, starts it, and tells a caller beforehand what a source
 * folder holds. RunExport chooses the kind of source, lets OpenOldDiary or OpenBackup open it and
 * settle the range, has the output folder prepared, and hands all of it to ExportInto. A check
 * that fails leaves its reason in the refusal, and the steps after it do not run.
 * LookAtExportSource shares the choice of kind and NoSourceRefusal, so both give the same answer
 * about a folder that is no source.
 */
#include "export/RunExport.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "backup/BackupRecord.h"
#include "conversion/DiaryOpening.h"
#include "export/BackupFolderSource.h"
#include "export/ExportOutputFolder.h"
#include "export/OldDiarySource.h"
#include "source/SourceFolder.h"

namespace {

RunRefusal Refusal(RunRefusal::Kind kind, const std::u16string& path = {}) {
    RunRefusal refusal;
    refusal.kind = kind;
    refusal.path = path;
    return refusal;
}

// The two days are those the message should name: the reversed range itself, or the span the
// source does have.
RunRefusal RangeRefusal(RunRefusal::Kind kind, const VariantDate& first, const VariantDate& last) {
    RunRefusal refusal = Refusal(kind);
    refusal.first = first;
    refusal.last = last;
    return refusal;
}

// The old diary opened for reading, as the conversion opens it; or why not.
std::unique_ptr<ExportSource> OpenOldDiary(const ExportRequest& request, DayRange& range,
                                           std::optional<RunRefusal>& refusal) {
    // Serves the checks only; the source returned is built anew from the folder path and the key
    // that OpenDiaryToRead hands back. The second check needs the range filled in by the first, so
    // it runs only when that one refused nothing.
    CSourceFolder source(request.sourceFolder);
    std::u16string diaryKey;
    refusal = OpenDiaryToRead(source, request.settings, request.firstDay, request.lastDay, diaryKey, range);
    if (!refusal) refusal = DiaryRangeRefusal(source, range.firstDay, range.lastDay);
    if (refusal) return nullptr;
    return std::make_unique<OldDiarySource>(request.sourceFolder, diaryKey);
}

// A backup opened for reading, or why not: the same range refusals as an old
// diary's, from its day files.
std::unique_ptr<ExportSource> OpenBackup(const ExportRequest& request, DayRange& range,
                                         std::optional<RunRefusal>& refusal) {
    using Kind = RunRefusal::Kind;
    // An end left open passes; only a day that was given and is not valid counts.
    const auto hasNoValue = [](const std::optional<VariantDate>& day) {
        return day && day->m_status != DateStatus::Valid;
    };
    const VariantDate asked[] = {request.firstDay.value_or(VariantDate {}), request.lastDay.value_or(VariantDate {})};
    // Tested before the backup is opened, so a bad request is refused whatever the folder holds.
    if (hasNoValue(request.firstDay) || hasNoValue(request.lastDay) || IsRangeReversed(asked[0], asked[1])) {
        refusal = RangeRefusal(Kind::RangeReversed, asked[0], asked[1]);
        return nullptr;
    }
    auto backup = std::make_unique<BackupFolderSource>(request.sourceFolder, request.settings.backupKey);
    const auto span = backup->DayFileSpan();
    if (!span) {
        refusal = Refusal(Kind::BackupWithoutDays, request.sourceFolder);
        return nullptr;
    }
    // An end left open takes the backup's own first or last day file. The range can become
    // reversed only now: asked from 5 May with no last day, a backup ending on 3 May gives 5 May
    // to 3 May.
    range = {request.firstDay.value_or(span->first), request.lastDay.value_or(span->last)};
    if (IsRangeReversed(range.firstDay, range.lastDay)) {
        refusal = RangeRefusal(Kind::RangeReversed, range.firstDay, range.lastDay);
    } else if (!backup->HasDayFileIn(range.firstDay, range.lastDay)) {
        // Names the days the backup does span, not the range asked for, which holds no day file.
        refusal = RangeRefusal(Kind::RangeWithoutDiary, span->first, span->last);
    } else {
        return backup;
    }
    return nullptr;
}

// Why a folder that is neither kind of source cannot be exported: a stopped
// conversion's folder looks like a backup to a person, but is none.
// (No folder named is not the working folder.)
RunRefusal NoSourceRefusal(const std::u16string& sourceFolder) {
    return Refusal(!sourceFolder.empty() && IsUnfinishedOutput(sourceFolder) ? RunRefusal::Kind::ExportSourceUnfinished
                                                                             : RunRefusal::Kind::NoExportSource,
                   sourceFolder);
}

}  // namespace

// A backup without day files keeps its kind and has no days; the refusal is set only for a named
// folder of no known kind.
ExportSourceDays LookAtExportSource(const std::u16string& sourceFolder) {
    ExportSourceDays found;
    found.kind = sourceFolder.empty() ? ExportSourceKind::None : ChooseExportSource(sourceFolder);
    if (found.kind == ExportSourceKind::None && !sourceFolder.empty()) found.refusal = NoSourceRefusal(sourceFolder);
    if (found.kind == ExportSourceKind::OldDiary) found.days = FindMonthRange(sourceFolder);
    if (found.kind == ExportSourceKind::Backup) {
        if (const auto span = BackupFolderSource(sourceFolder, {}).DayFileSpan())
            found.days = DayRange {span->first, span->last};
    }
    return found;
}

// The outcome starts as Refused, so each early return needs to set only the refusal. Errors thrown
// before the try block escape to the caller; later ones are kept in the result.
ExportRunResult RunExport(const ExportRequest& request, RunObserver& observer) {
    ExportRunResult result;
    if (!request.sourceFolder.empty()) result.sourceKind = ChooseExportSource(request.sourceFolder);
    if (result.sourceKind == ExportSourceKind::None) {
        result.refusal = NoSourceRefusal(request.sourceFolder);
        return result;
    }
    if (request.outputFolder.empty()) {
        result.refusal = Refusal(RunRefusal::Kind::NoExportOutput);
        return result;
    }
    // Both openers write the range and the refusal straight into the result; a null source means
    // the refusal is set.
    const auto source = result.sourceKind == ExportSourceKind::OldDiary
                            ? OpenOldDiary(request, result.range, result.refusal)
                            : OpenBackup(request, result.range, result.refusal);
    if (!source) return result;
    result.refusal = PrepareExportOutput(request.outputFolder);
    if (result.refusal) return result;

    try {
        // ExportInto fills result.exported in place, so what it has recorded is still there when
        // it throws. A negative readAheadDays becomes 0 first, since the cast would turn -1 into a
        // huge count.
        ExportInto(request.format, request.outputFolder, *source, result.range.firstDay, result.range.lastDay,
                   result.exported, &observer, static_cast<std::size_t>(std::max(request.settings.readAheadDays, 0)));
        result.outcome = result.exported.interrupted ? RunOutcome::Interrupted : RunOutcome::Completed;
    } catch (...) {
        result.outcome = RunOutcome::Stopped;
        // Kept rather than rethrown, so that a caller running this on a worker thread can rethrow
        // it on its own.
        result.error = std::current_exception();
    }
    return result;
}
