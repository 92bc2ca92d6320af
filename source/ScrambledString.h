#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ByteReader.h"

// XORs the bytes in place with the low bytes of the key's code units, cyclically,
// from key position 0. Nothing happens for a count of 0 or less.
void DescrambleBlock(std::uint8_t* bytes, std::int64_t count, const std::u16string& key);

// Reads one scrambled string (count, then the scrambled bytes) at the reader's
// position and replaces target with its text. Throws CDamagedData, naming field,
// for a negative count or one that reaches past the end.
void ReadScrambledString(CByteReader& reader, std::u16string& target, const std::u16string& key,
                         const char* field = "string");
