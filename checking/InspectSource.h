#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diary/RunAccount.h"
#include "diary/VariantDate.h"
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
// dayFiles: every day that has a day file, in date order, as the front end
// lists the month folders; those outside the range are told apart.
InspectReport InspectSource(CSourceFolder& source, const std::u16string& diaryKey, const VariantDate& from,
                            const VariantDate& to, const std::vector<VariantDate>& dayFiles);
