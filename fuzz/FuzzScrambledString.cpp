// The scrambled string codec: a key taken from the input, then strings read one
// after another until the bytes run out.
//
// Input: 1 byte n (key length, 0-63), 2n bytes of key code units (little-endian),
// then the strings.
#include <string>
#include <vector>

#include "fuzz/FuzzDriver.h"
#include "source/ScrambledString.h"

FUZZ_TARGET(input) {
    if (input.Empty()) return;
    const std::size_t keyLength = input.Byte() & 0x3F;
    if (input.Remaining() < 2 * keyLength) return;
    const std::u16string key = input.Units(keyLength);
    const std::uint8_t* rest = input.RestData();
    const std::size_t restSize = input.TakeRest();

    std::vector<std::uint8_t> block(rest, rest + restSize);
    DescrambleBlock(block.data(), static_cast<std::int64_t>(block.size()), key);
    DescrambleBlock(block.data(), static_cast<std::int64_t>(block.size()), key);
    FUZZ_CHECK(block == std::vector<std::uint8_t>(rest, rest + restSize), "scrambling twice is not the identity");

    CByteReader cursor(rest, restSize);
    std::u16string text;
    try {
        for (;;) {
            const std::size_t before = cursor.Offset();
            ReadScrambledString(cursor, text, key);
            FUZZ_CHECK(cursor.Offset() >= before + 4, "a string that does not move the cursor past its count");
            FUZZ_CHECK(text.size() <= cursor.Offset() - before - 4, "a string with more units than it had bytes");
        }
    } catch (const CDamagedData&) {}
    FUZZ_CHECK(cursor.Offset() <= restSize, "the cursor past the end");
}
