#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "diary/VariantDate.h"

class JsonWriter;

// What every command's summary starts with: the command, its folders, and
// for export the kind of source and the format, then the days it covers.
struct SummaryHeader {
    const char* command = "";
    std::u16string source;
    std::optional<std::u16string> output;  // every command but inspect
    VariantDate from;
    VariantDate to;
    const char* sourceKindKey = nullptr;   // export: the kind of source as JSON names it...
    const char* sourceKindText = nullptr;  // ...and as the text words it
    const char* format = nullptr;          // export
};

// The header's members of a command's JSON object (the caller opens and closes it).
void WriteSummaryHeaderJson(JsonWriter& json, const SummaryHeader& header);

// The header as text, labels to column: with folders, the source (and its
// kind), the output and the format, as far as the header holds them; then the
// range, with its count of days when given.
void PrintSummaryHeader(std::ostream& out, const SummaryHeader& header, int column, bool withFolders,
                        std::optional<std::int64_t> daysInRange = std::nullopt);

// How a run that writes ended, as its JSON object says: "completed", the
// error that stopped it (empty: none) and whether a signal stopped it.
void WriteCompletionJson(JsonWriter& json, const std::string& error, bool interrupted = false);
