#pragma once

#include <string>

#include "backup/ArchiveWriter.h"

// Appends the body block: the ciphertext length, then the body's UTF-16LE code
// units, a zero unit and zero fill to a multiple of 8, encrypted with Blowfish
// ECB under the backup key (halves little-endian).
void EncryptBody(CArchiveWriter& writer, const std::u16string& body, const std::u16string& backupKey);
