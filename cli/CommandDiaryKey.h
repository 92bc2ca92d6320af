#pragma once

#include <cstdio>
#include <string>

// Reads the diary key for a command that only reads the source folder; says
// why on messages and returns false when the book file is missing or damaged.
bool ReadDiaryKeyForCommand(const std::u16string& sourceFolder, std::FILE* messages, std::u16string& diaryKey);
