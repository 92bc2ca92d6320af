#pragma once

// Contents whose every byte or code unit depends on its position, so that a
// byte dropped, doubled or moved shows in a comparison.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The seed tells apart the files of one test.
inline std::vector<std::uint8_t> Pattern(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

// Code units that differ in both bytes, so that swapped or dropped bytes show.
inline std::u16string PatternText(std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) text += static_cast<char16_t>(0x4E00 + (i * 37) % 5000);
    return text;
}
