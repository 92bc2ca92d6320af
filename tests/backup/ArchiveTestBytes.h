#pragma once

// Byte-building helpers for the backup tests: expected file content is spelled
// out with these rather than produced by the writer under test.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

inline std::string Utf16Le(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

inline std::string Int32Le(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return Bytes({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24)});
}

// A text whose code units differ in both bytes, so swapped or dropped bytes show.
inline std::u16string PatternText(std::size_t units)
{
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i)
        text += static_cast<char16_t>(0x4E00 + (i * 37) % 5000);
    return text;
}

inline std::string PatternBytes(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}
