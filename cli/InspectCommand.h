#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/RunAccount.h"

// What a conversion of the range would do, found by reading the source only.
struct InspectReport {
    VariantDate from;
    VariantDate to;
    // Over every day file found, inside the range or not.
    std::optional<VariantDate> firstEntry;
    std::optional<VariantDate> lastEntry;
    std::int64_t daysWithDayFile = 0;  // in the range
    // As convert would account it: days it would convert, their attachments,
    // damaged days and attachments left out.
    RunAccount account;
    std::int64_t unknownPictographs = 0;
    std::vector<VariantDate> daysOutsideRange;  // day files before from or after to

    bool AllWell() const { return account.failedDays.empty() && account.leftOutAttachments.empty(); }
};

// Reads every day of the range the way the conversion does, writing nothing.
InspectReport InspectSource(const std::u16string& sourceFolder, const std::u16string& diaryKey,
                            const VariantDate& from, const VariantDate& to);

// Runs `pelorin inspect`: refusals to messages, the report (text or JSON) to out.
int RunInspectCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out);
