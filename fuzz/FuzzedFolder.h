#pragma once

// The layout of a whole-run fuzz input, shared by the target that unpacks it
// and the seed maker that packs it:
//   1 byte: bit i set = day i+1 of January 2008 has a day file (i = 0..2)
//   then pieces, each a 16-bit little-endian length and that many bytes (a
//   piece cut short by the end of the input keeps what there is):
//   the book file, the three day files, the three attachment files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"

namespace fuzzfolder {

inline constexpr int kDays = 3;
inline const char* const kAttachmentNames[] = {"a.txt", "b.bin", "c"};
inline constexpr int kAttachments = 3;
inline constexpr int kPieces = 1 + kDays + kAttachments;

struct Pieces {
    unsigned dayMask = 0;
    std::vector<std::uint8_t> piece[kPieces];
};

inline Pieces Unpack(FuzzInput& input) {
    Pieces out;
    out.dayMask = input.Byte();
    for (auto& piece : out.piece) piece = input.Piece();
    return out;
}

inline std::vector<std::uint8_t> Pack(const Pieces& pieces) {
    FuzzPacker out;
    out.Byte(static_cast<std::uint8_t>(pieces.dayMask));
    for (const auto& piece : pieces.piece) out.Piece(piece);
    return out.Bytes();
}

}  // namespace fuzzfolder
