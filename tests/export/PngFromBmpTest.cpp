#include "export/PngFromBmp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The 54 bytes of a BMP's headers, without its pixels.
std::vector<std::uint8_t> BmpHeaders(std::int32_t width, std::int32_t height, int bits, int compression) {
    std::vector<std::uint8_t> bmp = {'B', 'M'};
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bmp.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(54, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(static_cast<std::uint32_t>(compression), 4);
    for (int i = 0; i < 5; ++i) put(0, 4);
    return bmp;
}

// Pictures past the limit are refused before their pixels are read, whichever
// way up they are stored; what stb_image cannot read is said so.
TEST(PngFromBmpTest, RefusesWhatItCannotReadOrHoldBeforeReadingPixels) {
    using Outcome = PngFromBmpResult::Outcome;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bmp;
        Outcome outcome;
    };
    const Case cases[] = {
        {"bottom up, past the limit", BmpHeaders(5000, 4000, 24, 0), Outcome::TooLarge},
        {"top down, past the limit", BmpHeaders(5000, -4000, 24, 0), Outcome::TooLarge},
        {"run-length encoded", BmpHeaders(2, 2, 8, 1), Outcome::NotReadable},
        {"no BMP", {'G', 'I', 'F', '8', '9', 'a'}, Outcome::NotReadable},
    };
    for (const Case& c : cases) {
        const PngFromBmpResult result = PngFromBmp(c.bmp.data(), c.bmp.size());
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_TRUE(result.png.empty()) << c.what;
    }
}

TEST(PngFromBmpTest, WritesAPngOfThePicture) {
    std::vector<std::uint8_t> bmp = BmpHeaders(1, -2, 24, 0);
    bmp.insert(bmp.end(), {0, 0, 255, 0, 0, 255, 0, 0});  // a red pixel over a green one, rows of 4 bytes
    const PngFromBmpResult result = PngFromBmp(bmp.data(), bmp.size());
    ASSERT_EQ(result.outcome, PngFromBmpResult::Outcome::Written);
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(result.png.size(), 24u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), result.png.begin()));
    // IHDR: width 1, height 2, 8 bits, colour type 2 (RGB).
    EXPECT_EQ(std::vector<std::uint8_t>(result.png.begin() + 16, result.png.begin() + 26),
              (std::vector<std::uint8_t> {0, 0, 0, 1, 0, 0, 0, 2, 8, 2}));
}

}  // namespace
