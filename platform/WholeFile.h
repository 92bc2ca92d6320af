#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/BinaryFile.h"
#include "platform/FileException.h"

// Reads the rest of an open file whole. A file that shrank since its length
// was taken keeps only what was really read. Throws CFileException on a read
// error and std::bad_alloc when it cannot be held.
void ReadWholeFile(CBinaryFile& file, std::vector<std::uint8_t>& bytes);

// Opens an existing file (read-only, shared for reading) and reads it whole.
// False, with the cause, when it cannot be opened; an error while reading
// escapes as CFileException.
bool ReadSourceFile(const std::u16string& path, std::vector<std::uint8_t>& bytes, FileErrorCause* openError = nullptr);
