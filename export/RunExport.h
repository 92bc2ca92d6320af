#pragma once

#include <exception>
#include <optional>
#include <string>

#include "conversion/DiaryDays.h"
#include "conversion/RunConversion.h"
#include "conversion/RunObserver.h"
#include "diary/RunRefusal.h"
#include "diary/Settings.h"
#include "diary/VariantDate.h"
#include "export/ExportRun.h"
#include "export/ExportSource.h"
#include "export/ExportWriter.h"

// What the export dialog and `pelorin export` ask for: the two folder texts
// as given, the format and the range; an end left open (nullopt) is the
// source's own: the month folders' of an old diary, as the conversion takes
// them, the first or last day file of a backup.
struct ExportRequest {
    std::u16string sourceFolder;
    std::u16string outputFolder;
    ExportFormat format = ExportFormat::Html;
    std::optional<VariantDate> firstDay;
    std::optional<VariantDate> lastDay;
    ConversionSettings settings;
};

struct ExportRunResult {
    // Interrupted: the observer asked it to stop; it ended after the day in
    // hand and removed what it wrote (ExportInto).
    RunOutcome outcome = RunOutcome::Refused;
    // Refused: why, for the front end to word. Nothing has been shown of it.
    std::optional<RunRefusal> refusal;
    ExportSourceKind sourceKind = ExportSourceKind::None;
    DayRange range;         // the days the export works on, once they are known
    ExportResult exported;  // the days exported so far, and the notes
    // What stopped the export midway, for the front end to report as it
    // reports any error of its own thread.
    std::exception_ptr error;
};

// The export, as the dialog's 実行 and the command line start it: the
// refusals (no source, no output, the book file, the range, a range without a
// day file, the output folder: new, made now, or empty), in this order,
// nothing created before the last of them; then every day of the range, its
// progress to the observer.
ExportRunResult RunExport(const ExportRequest& request, RunObserver& observer);

// Where the source folder's days lie, for the dialog's pickers: the first day
// of the earliest month folder to the last day of the latest for an old diary
// (as the conversion takes them), the first and last day file of a backup.
struct ExportSourceDays {
    ExportSourceKind kind = ExportSourceKind::None;
    std::optional<DayRange> days;
    // None, of a folder named: what RunExport refuses it with.
    std::optional<RunRefusal> refusal;
    // None because it is the folder of a conversion that did not finish (it looks like a backup).
    bool UnfinishedConversion() const { return refusal && refusal->kind == RunRefusal::Kind::ExportSourceUnfinished; }
};
ExportSourceDays LookAtExportSource(const std::u16string& sourceFolder);
