#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion/RunObserver.h"
#include "diary/RunAccount.h"
#include "diary/VariantDate.h"
#include "export/ExportSource.h"
#include "export/ExportWriter.h"

struct ExportResult {
    RunAccount account;  // daysConverted: the days exported
    ExportNotes notes;
    // The observer asked the export to stop: it ended after the day in hand,
    // the writer never finished, and the account holds the days handled.
    bool interrupted = false;
    // ExportInto, interrupted: the first thing it wrote that could not be
    // removed; empty when the output folder was left empty.
    std::u16string notRemoved;
};

// Reads every day from first to last in order and hands each day read whole
// to the writer; then lets the writer finish. The next days are read on a
// second thread within the read-ahead's budget (CReadAhead; readAheadDays 0:
// one thread, one day in memory at a time). The observer (when given) sees
// the progress and is asked after each day whether to stop: the export then
// ends there, result.interrupted, the writer not finished (what it made is
// left to the caller to remove).
// Every day and attachment ends in result's account. Errors of the output
// escape (CFileException, std::bad_alloc); result then holds the days so far.
void ExportDays(ExportSource& source, ExportWriter& writer, const VariantDate& first, const VariantDate& last,
                ExportResult& result, RunObserver* observer = nullptr, std::size_t readAheadDays = 0);

// ExportDays with the writer of format into outputFolder (new, or found empty
// just before), as the command line and the dialog run it. Interrupted, it
// leaves no part of an export: every file under a temporary name is dropped
// and everything it wrote is removed, the folder left empty.
void ExportInto(ExportFormat format, const std::u16string& outputFolder, ExportSource& source, const VariantDate& first,
                const VariantDate& last, ExportResult& result, RunObserver* observer, std::size_t readAheadDays);
