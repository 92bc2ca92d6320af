#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/RunObserver.h"
#include "diary/RunAccount.h"
#include "diary/VariantDate.h"
#include "export/ExportSource.h"
#include "export/ExportWriter.h"

struct ExportResult {
    RunAccount account;  // daysConverted: the days exported
    ExportNotes notes;
};

// Reads every day from first to last in order and hands each day read whole
// to the writer; then lets the writer finish. The next days are read on a
// second thread within the read-ahead's budget (CReadAhead; readAheadDays 0:
// one thread, one day in memory at a time). The observer (when given) sees
// the progress.
// Every day and attachment ends in result's account. Errors of the output
// escape (CFileException, std::bad_alloc); result then holds the days so far.
void ExportDays(ExportSource& source, ExportWriter& writer, const VariantDate& first, const VariantDate& last,
                ExportResult& result, RunObserver* observer = nullptr, std::size_t readAheadDays = 0);
