#pragma once

// Byte-building helpers for the backup tests: expected file content is spelled
// out with these rather than produced by the writer under test.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Bytes.h"
#include "tests/support/Patterns.h"

// Bytes given by their values, as a string to compare and join with others.
inline std::string ByteString(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

inline std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

inline std::string Int32Le(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return ByteString({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                       static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24)});
}

// One pattern for all the backup tests: what is written as an array is found
// again in the file's bytes.
inline std::vector<std::uint8_t> PatternArray(std::size_t count) { return Pattern(count, 3); }

inline std::string PatternBytes(std::size_t count) { return AsString(PatternArray(count)); }
