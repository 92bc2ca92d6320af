/*
 * Checks that the 16, 32 and 64-bit stores, loads and appends put the least significant byte
 * first, and that UTF-16 text goes to bytes and back in the same order. One table per width feeds
 * a shared lambda, which handles values as 64 bits so that the same steps serve all three widths.
 * Bytes of 0xAA next to the written range reveal a store that strays outside it.
 */
#include "platform/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(LittleEndianTest, StoresLeastSignificantByteFirstAndLoadsItBack) {
    // Each case is stored one byte into a buffer, so no load or store may count on alignment.
    struct Case {
        std::uint64_t value;
        Bytes bytes;
    };
    // Values with the top bit set catch sign extension: 0x8000 widened as a signed number would
    // come back as 0xFFFFFFFFFFFF8000.
    const Case cases16[] = {
        {0x0000, {0x00, 0x00}}, {0x0201, {0x01, 0x02}}, {0xFFFE, {0xFE, 0xFF}}, {0x8000, {0x00, 0x80}}};
    const Case cases32[] = {{0x04030201, {0x01, 0x02, 0x03, 0x04}},
                            {0x80000000, {0x00, 0x00, 0x00, 0x80}},
                            {0xFFFFFFFE, {0xFE, 0xFF, 0xFF, 0xFF}}};
    const Case cases64[] = {{0x0807060504030201, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
                            {0x8000000000000000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
                            {0x00000000FFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}}};
    auto check = [](const Case& c, auto store, auto load) {
        // A two-byte case gets four bytes: a guard, the two written from index 1, and a guard.
        Bytes buffer(c.bytes.size() + 2, 0xAA);
        store(buffer.data() + 1, c.value);
        EXPECT_EQ(Bytes(buffer.begin() + 1, buffer.end() - 1), c.bytes) << std::hex << c.value;
        EXPECT_EQ(buffer.front(), 0xAA) << std::hex << c.value;
        EXPECT_EQ(buffer.back(), 0xAA) << std::hex << c.value;
        EXPECT_EQ(load(buffer.data() + 1), c.value) << std::hex << c.value;
    };
    for (const Case& c : cases16) {
        check(
            c, [](std::uint8_t* p, std::uint64_t v) { StoreLE16(p, static_cast<std::uint16_t>(v)); },
            [](const std::uint8_t* p) { return std::uint64_t {LoadLE16(p)}; });
    }
    for (const Case& c : cases32) {
        check(
            c, [](std::uint8_t* p, std::uint64_t v) { StoreLE32(p, static_cast<std::uint32_t>(v)); },
            [](const std::uint8_t* p) { return std::uint64_t {LoadLE32(p)}; });
    }
    for (const Case& c : cases64) {
        check(
            c, [](std::uint8_t* p, std::uint64_t v) { StoreLE64(p, v); },
            [](const std::uint8_t* p) { return LoadLE64(p); });
    }
}

TEST(LittleEndianTest, Utf16TextRoundTripsUnitByUnit) {
    const std::u16string text(u"a\u65e5\U0001F600\uFFFF\0z", 7);  // a zero unit does not end it
    // Seven units take 14 bytes; the fifteenth is the guard checked below.
    Bytes buffer(2 * text.size() + 1, 0xAA);
    StoreUtf16LE(text, buffer.data());
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), (Bytes {0x61, 0x00, 0xE5, 0x65}));
    EXPECT_EQ(buffer.back(), 0xAA) << "one byte too many";
    EXPECT_EQ(LoadUtf16LE(buffer.data(), text.size()), text);
    EXPECT_EQ(LoadUtf16LE(buffer.data(), 0), u"");
}

TEST(LittleEndianTest, AppendsAddEachWidthAtTheEnd) {
    // The byte already present must survive, and the values count up from 01 to 0E, so a gap or
    // swapped byte shows in one comparison.
    Bytes out {0xAA};
    AppendLE16(out, 0x0201);
    AppendLE32(out, 0x06050403);
    AppendLE64(out, 0x0E0D0C0B0A090807);
    EXPECT_EQ(out, (Bytes {0xAA, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E}));
}

}  // namespace
