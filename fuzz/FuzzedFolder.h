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

namespace fuzzfolder {

inline constexpr int kDays = 3;
inline const char* const kAttachmentNames[] = {"a.txt", "b.bin", "c"};
inline constexpr int kAttachments = 3;
inline constexpr int kPieces = 1 + kDays + kAttachments;

struct Pieces {
    unsigned dayMask = 0;
    std::vector<std::uint8_t> piece[kPieces];
};

inline Pieces Unpack(const std::uint8_t* data, std::size_t size) {
    Pieces out;
    if (size == 0) return out;
    out.dayMask = data[0];
    std::size_t at = 1;
    for (auto& piece : out.piece) {
        if (size - at < 2) break;
        std::size_t length = data[at] | std::size_t(data[at + 1]) << 8;
        at += 2;
        if (length > size - at) length = size - at;
        piece.assign(data + at, data + at + length);
        at += length;
    }
    return out;
}

inline std::vector<std::uint8_t> Pack(const Pieces& pieces) {
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(pieces.dayMask)};
    for (const auto& piece : pieces.piece) {
        const std::size_t length = piece.size() > 0xFFFF ? 0xFFFF : piece.size();
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return out;
}

}  // namespace fuzzfolder
