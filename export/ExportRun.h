#pragma once

#include <cstdint>

#include "diary/RunAccount.h"
#include "diary/VariantDate.h"
#include "export/ExportSource.h"
#include "export/ExportWriter.h"

// What a front end shows while the days go by.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    virtual void Start(std::int64_t days) = 0;
    virtual void Step() = 0;
    virtual void Finish() = 0;
};

struct ExportResult {
    RunAccount account;  // daysConverted: the days exported
    ExportNotes notes;
};

// Reads every day from first to last in order and hands each day read whole
// to the writer, one day in memory at a time; then lets the writer finish.
// Every day and attachment ends in result's account. Errors of the output
// escape (CFileException, std::bad_alloc); result then holds the days so far.
void ExportDays(ExportSource& source, ExportWriter& writer, const VariantDate& first, const VariantDate& last,
                ExportResult& result, ExportProgress* progress = nullptr);
