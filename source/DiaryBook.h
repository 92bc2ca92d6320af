#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ByteReader.h"
#include "platform/FileFailure.h"
#include "source/SourceFolder.h"

enum class BookReadResult {
    Read,       // the diary key is filled
    NotOpened,  // the book file cannot be opened or read; nothing was changed
    Damaged,    // the book file ends inside one of its four strings
};

// Reads the diary key from the book file of the source folder. failure, when
// given, receives the path and the reason for any result but Read.
BookReadResult ReadDiaryKey(const CSourceFolder& source, std::u16string& diaryKey, const std::u16string& bookKey,
                            FileFailure* failure = nullptr);

// The diary key from a book file at the reader's position; the reader stops
// after the fourth string. Throws CDamagedData (from a file, CFileException).
std::u16string ParseBookFile(CByteReader& reader, const std::u16string& bookKey);
std::u16string ParseBookFile(const std::uint8_t* data, std::size_t size, const std::u16string& bookKey);
