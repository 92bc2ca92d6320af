#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "backup/ArchiveWriter.h"

// Appends the body block: the ciphertext length, then the body's UTF-16LE code
// units, a zero unit and zero fill to a multiple of 8, encrypted with Blowfish
// ECB under the backup key (halves little-endian).
void EncryptBody(CArchiveWriter& writer, const std::u16string& body, const std::u16string& backupKey);

// The inverse of EncryptBody for the N ciphertext bytes of a body block: the
// code units before the first zero unit (all of them when there is none).
// Throws std::invalid_argument unless N is a positive multiple of 8.
std::u16string DecryptBody(const std::uint8_t* ciphertext, std::size_t length, const std::u16string& backupKey);
