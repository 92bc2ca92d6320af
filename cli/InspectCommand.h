#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "diary/RunAccount.h"
#include "source/SourceFolder.h"

// What a conversion of the range would do, found by reading the source only.
struct InspectReport {
    VariantDate from;
    VariantDate to;
    // Over every day file found, inside the range or not.
    std::optional<VariantDate> firstEntry;
    std::optional<VariantDate> lastEntry;
    // As convert would account it, by the same day step: days it would
    // convert, their attachments, and what it could not bring over.
    RunAccount account;
    std::vector<VariantDate> daysOutsideRange;  // day files before from or after to
    std::vector<std::u16string> bookNamesPassedOver;

    bool AllWell() const { return account.AllWell(); }
};

// Reads every day of the range the way the conversion does, writing nothing.
InspectReport InspectSource(CSourceFolder& source, const std::u16string& diaryKey, const VariantDate& from,
                            const VariantDate& to);

// Runs `pelorin inspect`: refusals to messages, the report (text or JSON) to out.
int RunInspectCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out);
