#pragma once

#include <optional>
#include <string>

#include "diary/Settings.h"
#include "platform/FileFailure.h"
#include "source/SourceFolder.h"

// Why the diary cannot be read at all: the message the user is shown, and
// the failure for reports. Every front end refuses a book the same way.
struct BookRefusal {
    const char16_t* message;
    FileFailure failure;
};

// Refused when the folder has no book file (in any letter case).
std::optional<BookRefusal> CheckBookFile(const CSourceFolder& source);
// Reads the diary key; refused when the book file cannot be opened or read, or is damaged.
std::optional<BookRefusal> ReadDiaryKeyOf(const CSourceFolder& source, const ConversionSettings& settings,
                                          std::u16string& diaryKey);
