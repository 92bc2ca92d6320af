#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diary/DayFormat.h"  // FormatDay, which writes what ParseDayText reads
#include "diary/Settings.h"
#include "diary/VariantDate.h"

// The arguments of convert, inspect, verify and export; inspect has no output folder.
struct CommandOptions {
    std::u16string sourceFolder;  // ends with a separator
    std::u16string outputFolder;  // ends with a separator; empty for inspect
    std::optional<VariantDate> from;
    std::optional<VariantDate> to;
    bool json = false;            // the summary as one JSON object
    std::string format;           // export: "html", "markdown" or "dayone"
    ConversionSettings settings;  // the keys of the file formats
};
using ConvertOptions = CommandOptions;

struct ParsedCommand {
    enum class Kind { Convert, Inspect, Verify, Export, Help, Version, Error } kind = Kind::Error;
    CommandOptions options;
    std::string error;  // for Kind::Error
};

// args excludes the program name.
ParsedCommand ParseCommandLine(const std::vector<std::u16string>& args);

// A day written YYYY-MM-DD, at 00:00:00; nullopt when it is no such day.
std::optional<VariantDate> ParseDayText(const std::u16string& text);

// A folder argument as a folder text: a separator appended when it has none.
std::u16string AsFolderText(std::u16string path);

extern const char kVersionText[];
