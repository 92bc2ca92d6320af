#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "source/ByteCursor.h"

inline constexpr char16_t kBookFileName[] = u"Rovanel.dat";

enum class BookReadResult {
    Read,       // the diary key is filled
    NotOpened,  // the book file cannot be opened; nothing was changed
    Damaged,    // the book file ends inside one of its four strings
};

// Reads the diary key from the book file of the source folder. damage, when
// given, receives the reason for a Damaged result.
BookReadResult ReadDiaryKey(const std::u16string& sourceFolder, std::u16string& diaryKey,
                            const std::u16string& bookKey, std::string* damage = nullptr);

// The diary key from the bytes of a book file. Throws CDamagedData.
std::u16string ParseBookFile(const std::uint8_t* data, std::size_t size, const std::u16string& bookKey);
