#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileException.h"

// Opens an existing source file (read-only, unshared) and reads it whole.
// False, with the cause, when it cannot be opened; an error while reading
// escapes as CFileException.
bool ReadSourceFile(const std::u16string& path, std::vector<std::uint8_t>& bytes,
                    FileErrorCause* openError = nullptr);
