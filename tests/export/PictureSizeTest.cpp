/*
 * Builds the opening bytes of PNG, GIF, BMP, JPEG and WebP pictures in memory and checks the width
 * and height read from them. The headers come without real pixel data, so a size can only come
 * from the header fields. SizeOf turns the result into text such as "320x240", or "none" when
 * there is no size, so that one table holds successes and refusals alike.
 */
#include "export/PictureSize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& bytes, std::initializer_list<int> values) {
    for (const int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
}
void Append(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

std::string SizeOf(const Bytes& bytes) {
    const auto size = ReadPictureSize(CByteSource::OfBytes(CByteArray(bytes.begin(), bytes.end())));
    return size ? std::to_string(size->width) + "x" + std::to_string(size->height) : "none";
}

Bytes Png(int width, int height) {
    Bytes png;
    Append(png, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13});
    Append(png, "IHDR");
    // Big-endian sides of four bytes, the upper two fixed at 0, so this helper serves sides up to
    // 65535: 4000 is 0x0FA0 and gives 0, 0, 0x0F, 0xA0.
    Append(png, {0, 0, width >> 8, width & 0xFF, 0, 0, height >> 8, height & 0xFF, 8, 2, 0, 0, 0});
    return png;
}

// A JPEG's start: an Exif segment with the orientation given (0: none), a comment, then the frame.
Bytes Jpeg(int width, int height, int orientation) {
    Bytes jpeg;
    Append(jpeg, {0xFF, 0xD8});
    if (orientation) {
        Bytes exif;
        Append(exif, "Exif");
        Append(exif, {0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0});
        // A segment's length counts its own two bytes: 28 bytes of Exif data give 30.
        Append(jpeg, {0xFF, 0xE1, 0, static_cast<int>(exif.size() + 2)});
        jpeg.insert(jpeg.end(), exif.begin(), exif.end());
    }
    Append(jpeg, {0xFF, 0xFE, 0, 5, 'a', 'b', 'c', 0xFF, 0xFF});  // a comment, then a fill byte
    // The frame holds the height before the width, the reverse of PNG. Its length 17 is 8 bytes
    // and 3 for each of three components.
    Append(jpeg, {0xFF, 0xC2, 0, 17, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3});
    Append(jpeg, {1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return jpeg;
}

TEST(PictureSizeTest, IsReadFromTheHeaderOfEachKindABrowserShows) {
    Bytes gif;
    Append(gif, "GIF89a");
    Append(gif, {0x40, 0x01, 0xF0, 0x00, 0, 0, 0});
    Bytes bmp;
    Append(bmp, "BM");
    bmp.resize(14, 0);
    Append(bmp, {40, 0, 0, 0, 0x20, 0x03, 0, 0, 0x38, 0xFF, 0xFF, 0xFF, 1, 0, 24, 0});  // 800 wide, -200 high
    Bytes webp;
    Append(webp, "RIFF");
    Append(webp, {0, 0, 0, 0});
    Append(webp, "WEBPVP8X");
    // This header stores each side less one in 24 bits, low byte first: 0x00077F is 1919, so the
    // width is 1920.
    Append(webp, {10, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0x07, 0, 0x37, 0x04, 0, 0, 0, 0, 0});  // 1920 x 1080
    Bytes lossless;
    Append(lossless, "RIFF");
    Append(lossless, {0, 0, 0, 0});
    Append(lossless, "WEBPVP8L");
    // 100 x 50: width - 1 in the low 14 bits, height - 1 in the next 14.
    const std::uint32_t bits = 99 | 49u << 14;
    // The packed value 0xC4063 is stored low byte first, as 0x63, 0x40, 0x0C, 0.
    Append(lossless, {0, 0, 0, 0, 0x2F, static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
                      static_cast<int>(bits >> 16 & 0xFF), static_cast<int>(bits >> 24), 0, 0, 0, 0, 0, 0, 0, 0});
    Bytes cut = Jpeg(4000, 3000, 0);
    // Twelve bytes end just after the 0xFF that begins the frame marker.
    cut.resize(12);
    const struct {
        const char* what;
        Bytes bytes;
        const char* size;
    } cases[] = {
        {"PNG", Png(4000, 3000), "4000x3000"},
        {"GIF", gif, "320x240"},
        {"BMP stored top down", bmp, "800x200"},
        {"JPEG", Jpeg(4000, 3000, 0), "4000x3000"},
        {"JPEG turned upright by its camera", Jpeg(4000, 3000, 6), "3000x4000"},
        {"JPEG upside down: the same sides", Jpeg(4000, 3000, 3), "4000x3000"},
        {"WebP with its extended header", webp, "1920x1080"},
        {"lossless WebP", lossless, "100x50"},
        {"a JPEG cut before its frame", cut, "none"},
        {"a PNG of no pixels", Png(0, 10), "none"},
        {"no picture", Bytes(64, 'x'), "none"},
        {"nothing", Bytes(), "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeOf(c.bytes), c.size) << c.what;
}

}  // namespace
