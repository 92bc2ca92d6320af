#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The file formats keep integers and UTF-16 text least significant byte first,
// whatever the host. Spelled byte by byte: compilers turn each into one load or
// store, and nothing depends on the host's order or alignment.

inline std::uint16_t LoadLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

inline std::uint32_t LoadLE32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline std::uint64_t LoadLE64(const std::uint8_t* p) {
    return std::uint64_t(LoadLE32(p)) | std::uint64_t(LoadLE32(p + 4)) << 32;
}

inline void StoreLE16(std::uint8_t* p, std::uint16_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void StoreLE32(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
}

inline void StoreLE64(std::uint8_t* p, std::uint64_t value) {
    StoreLE32(p, static_cast<std::uint32_t>(value));
    StoreLE32(p + 4, static_cast<std::uint32_t>(value >> 32));
}

// The value's bytes added at the end of out.
inline void AppendLE16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreLE16(bytes, value);
    out.insert(out.end(), bytes, bytes + sizeof bytes);
}

inline void AppendLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreLE32(bytes, value);
    out.insert(out.end(), bytes, bytes + sizeof bytes);
}

inline void AppendLE64(std::vector<std::uint8_t>& out, std::uint64_t value) {
    std::uint8_t bytes[8];
    StoreLE64(bytes, value);
    out.insert(out.end(), bytes, bytes + sizeof bytes);
}

// units code units from 2 * units bytes.
inline std::u16string LoadUtf16LE(const std::uint8_t* bytes, std::size_t units) {
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) text[i] = static_cast<char16_t>(LoadLE16(bytes + 2 * i));
    return text;
}

// Fills 2 * text.size() bytes from out on.
inline void StoreUtf16LE(std::u16string_view text, std::uint8_t* out) {
    for (char16_t unit : text) {
        StoreLE16(out, unit);
        out += 2;
    }
}
