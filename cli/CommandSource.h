#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "conversion/DiaryDays.h"
#include "diary/RunRefusal.h"
#include "source/SourceFolder.h"

// Says why a command does not start: "pelorin: " and the refusal's words;
// for the book file, which file and why on the next line, as inspect tells.
void SayRefusal(std::FILE* messages, const RunRefusal& refusal);

// What a command that reads the diary needs before its walk: the range and the key.
struct ReadingCommandStart {
    DayRange range;
    std::u16string diaryKey;
};

// The book file, the diary key and the range, as every run opens a diary;
// nullopt, with the reason said on messages, when the command cannot start.
std::optional<ReadingCommandStart> StartReadingCommand(const CommandOptions& options, const CSourceFolder& source,
                                                       std::FILE* messages);
