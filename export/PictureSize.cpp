/*
 * Finds a picture's width and height from its headers, without decoding it. ReadPictureSize takes
 * the first 32 bytes and tells the format by its signature, not by a file name. PNG, GIF, BMP and
 * WebP are answered from those bytes; JPEG keeps its size further in, so JpegSize walks the
 * segments with reads of its own. An unknown format, a header cut short or a side of zero gives
 * nullopt.
 */
#include "export/PictureSize.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The bytes at [at, at + count) of the source, fewer at its end.
std::vector<std::uint8_t> Bytes(const CByteSource& source, std::uint64_t at, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = 0;
    // A read may bring less than asked, so it is repeated until count is reached or nothing comes.
    // Callers must check the size they get.
    while (got < count && at + got < source.Size()) {
        const std::size_t read = source.ReadAt(at + got, bytes.data() + got, count - got);
        if (read == 0) break;
        got += read;
    }
    bytes.resize(got);
    return bytes;
}

std::uint32_t Be16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); }
std::uint32_t Be32(const std::uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }
std::uint32_t Le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[1] << 8 | p[0]); }
std::uint32_t Le24(const std::uint8_t* p) { return Le16(p) | static_cast<std::uint32_t>(p[2]) << 16; }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

std::optional<PictureSize> Sized(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return PictureSize {width, height};
}

// The orientation of an Exif segment's first directory: 5 to 8 turn the picture a quarter.
bool TurnsAQuarter(const std::vector<std::uint8_t>& exif) {
    // 14 is the 6-byte mark and the 8-byte TIFF header, which keeps u32(4) below within the data.
    if (exif.size() < 14 || std::memcmp(exif.data(), "Exif\0\0", 6) != 0) return false;
    const std::uint8_t* tiff = exif.data() + 6;
    const std::size_t size = exif.size() - 6;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return false;
    const auto u16 = [&](std::size_t at) { return little ? Le16(tiff + at) : Be16(tiff + at); };
    const auto u32 = [&](std::size_t at) { return little ? Le32(tiff + at) : Be32(tiff + at); };
    const std::uint32_t directory = u32(4);
    // Subtracting after the first test avoids a sum that could wrap on a huge offset.
    if (directory > size || size - directory < 2) return false;
    const std::uint32_t entries = u16(directory);
    for (std::uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow a 2-byte count: with the directory at 8 they start at 10, 22,
        // 34. Offsets count from the TIFF header, not from the segment.
        const std::size_t entry = directory + 2 + 12 * static_cast<std::size_t>(i);
        if (entry + 12 > size) return false;
        // 0x0112 is the orientation tag; its 16-bit value stands 8 bytes into the entry.
        if (u16(entry) == 0x0112) return u16(entry + 8) >= 5 && u16(entry + 8) <= 8;
    }
    return false;
}

std::optional<PictureSize> JpegSize(const CByteSource& source) {
    bool quarter = false;
    // The first marker follows the two bytes that open the file.
    std::uint64_t at = 2;
    // The bound ends the walk through a damaged file; a fill byte uses up a turn too.
    for (int segments = 0; segments < 1000; ++segments) {
        const auto marker = Bytes(source, at, 4);
        if (marker.size() < 4 || marker[0] != 0xFF) return std::nullopt;
        if (marker[1] == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        const std::uint32_t length = Be16(marker.data() + 2);
        if (length < 2) return std::nullopt;
        const std::uint8_t type = marker[1];
        // C4, C8 and CC lie in the range of the frame markers but carry no frame header.
        const bool frame = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (frame) {
            // The frame header starts with the sample precision, then gives height before width.
            const auto header = Bytes(source, at + 4, 5);
            if (header.size() < 5) return std::nullopt;
            const std::uint32_t height = Be16(header.data() + 1);
            const std::uint32_t width = Be16(header.data() + 3);
            return quarter ? Sized(height, width) : Sized(width, height);
        }
        if (type == 0xE1 && length > 8)
            quarter = TurnsAQuarter(Bytes(source, at + 4, std::min<std::uint32_t>(length - 2, 65533)));
        if (type == 0xD9 || type == 0xDA) return std::nullopt;  // the picture's data began without a frame
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> WebpSize(const std::vector<std::uint8_t>& head) {
    // The furthest byte read below is chunk[17], the 30th of the file.
    if (head.size() < 30) return std::nullopt;
    const std::uint8_t* chunk = head.data() + 12;
    // Lossy: each side takes the low 14 bits of its field; the upper two are a scaling hint.
    if (std::memcmp(chunk, "VP8 ", 4) == 0 && chunk[11] == 0x9D && chunk[12] == 0x01 && chunk[13] == 0x2A)
        return Sized(Le16(chunk + 14) & 0x3FFF, Le16(chunk + 16) & 0x3FFF);
    if (std::memcmp(chunk, "VP8L", 4) == 0 && chunk[8] == 0x2F) {
        // Lossless: two 14-bit fields side by side, each one less than the side, so 639 means 640.
        const std::uint32_t bits = Le32(chunk + 9);
        return Sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (std::memcmp(chunk, "VP8X", 4) == 0) return Sized(Le24(chunk + 12) + 1, Le24(chunk + 15) + 1);
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const CByteSource& source) {
    const auto head = Bytes(source, 0, 32);
    const std::size_t size = head.size();
    const std::uint8_t* p = head.data();
    // IHDR must be the first chunk, which puts the sides at 16 and 20.
    if (size >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0)
        return Sized(Be32(p + 16), Be32(p + 20));
    if (size >= 10 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
        return Sized(Le16(p + 6), Le16(p + 8));
    if (size >= 26 && p[0] == 'B' && p[1] == 'M') {
        if (Le32(p + 14) == 12) return Sized(Le16(p + 18), Le16(p + 20));  // the oldest header: 16-bit sides
        // The width is signed in the newer headers, so this refuses a negative one.
        if (Le32(p + 18) > 0x7FFFFFFF) return std::nullopt;
        const auto height = static_cast<std::int32_t>(Le32(p + 22));  // negative: stored top down
        // The height is widened before its sign is turned, since -2147483648 has no positive
        // counterpart in 32 bits.
        return Sized(Le32(p + 18),
                     static_cast<std::uint32_t>(height < 0 ? -static_cast<std::int64_t>(height) : height));
    }
    if (size >= 4 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return JpegSize(source);
    if (size >= 16 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0) return WebpSize(head);
    return std::nullopt;
}
