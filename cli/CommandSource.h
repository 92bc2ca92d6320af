#pragma once

#include <cstdio>
#include <string>

#include <optional>

#include "cli/CommandLine.h"
#include "cli/MonthFolders.h"
#include "diary/Settings.h"
#include "source/SourceFolder.h"

// Refuses, saying so on messages, a source folder without a book file: the real
// reason a command cannot go on, before anything else is looked at.
bool FindBookForCommand(const CSourceFolder& source, std::FILE* messages);

// Reads the diary key for a command that only reads the source folder; says
// why on messages and returns false when the book file cannot be read or is damaged.
bool ReadDiaryKeyForCommand(const CSourceFolder& source, const ConversionSettings& settings, std::FILE* messages,
                            std::u16string& diaryKey);

// What a command that reads the diary needs before its walk: the range and the key.
struct ReadingCommandStart {
    MonthRange range;
    std::u16string diaryKey;
};

// The book file, the range and the diary key, in this order; nullopt, with the
// reason said on messages, when the command cannot start.
std::optional<ReadingCommandStart> StartReadingCommand(const CommandOptions& options, const CSourceFolder& source,
                                                       std::FILE* messages);
