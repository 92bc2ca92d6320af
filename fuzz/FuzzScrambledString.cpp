// The scrambled string codec: a key taken from the input, then strings read one
// after another until the bytes run out.
//
// Input: 1 byte n (key length, 0-63), 2n bytes of key code units (little-endian),
// then the strings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "source/ScrambledString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t keyLength = data[0] & 0x3F;
    if (size < 1 + 2 * keyLength) return 0;
    std::u16string key;
    for (std::size_t i = 0; i < keyLength; ++i)
        key += static_cast<char16_t>(data[1 + 2 * i] | data[2 + 2 * i] << 8);
    const std::uint8_t* rest = data + 1 + 2 * keyLength;
    const std::size_t restSize = size - 1 - 2 * keyLength;

    // Scrambling undoes itself, whatever the key.
    std::vector<std::uint8_t> block(rest, rest + restSize);
    DescrambleBlock(block.data(), static_cast<std::int64_t>(block.size()), key);
    DescrambleBlock(block.data(), static_cast<std::int64_t>(block.size()), key);
    if (block != std::vector<std::uint8_t>(rest, rest + restSize)) std::abort();

    CByteReader cursor(rest, restSize);
    std::u16string text;
    try {
        for (;;) {
            const std::size_t before = cursor.Offset();
            ReadScrambledString(cursor, text, key);
            // Count included, every string moves the cursor on, and its text
            // never has more units than it had bytes.
            if (cursor.Offset() < before + 4 || text.size() > cursor.Offset() - before - 4) std::abort();
        }
    } catch (const CDamagedData&) {
    }
    if (cursor.Offset() > restSize) std::abort();
    return 0;
}
