#pragma once

#include <cstdint>

#include "platform/BinaryFile.h"

// Bytes moved per read and write when the program itself carries them: large
// enough for sequential transfers at the disk's speed, small beside any budget.
inline constexpr std::size_t kCopyChunkBytes = std::size_t {1} << 20;

// Appends up to count bytes of from, starting at offset, to to's position,
// through one buffer of kCopyChunkBytes. Returns the bytes copied: fewer only
// where from ends. Throws CFileException.
std::uint64_t CopyThroughBuffer(CBinaryFile& from, std::uint64_t offset, std::uint64_t count, CBinaryFile& to);
