/*
 * Turns a BMP held in memory into a PNG held in memory, checking byte count and pixel count before
 * any pixel is decoded. The result starts as NotReadable, so each early return without another
 * outcome reports that, and a failed PNG write does too.
 */
#include "export/PngFromBmp.h"

#include <cstdlib>

// The two libraries are built here and nowhere else, BMP alone, from memory alone.
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

// Called back by stb_image_write with the output; context is the result's png vector, which grows
// by size bytes.
void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

PngFromBmpResult PngFromBmp(const std::uint8_t* bmp, std::size_t size) {
    PngFromBmpResult result;
    if (size > kMaxBmpBytes) {
        result.outcome = PngFromBmpResult::Outcome::TooLarge;
        return result;
    }
    // The cast cannot overflow: the limit above, 67108864 bytes, fits an int.
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the header alone, so an oversized picture is refused before memory is taken for its
    // pixels. 4096 by -4096 counts as 16777216 pixels, exactly the limit, and goes on.
    if (!stbi_info_from_memory(bmp, length, &width, &height, &channels)) return result;
    // stb_image tells the height of a picture stored top down as it is stored: negative.
    if (static_cast<std::uint64_t>(std::abs(width)) * static_cast<std::uint64_t>(std::abs(height)) > kMaxBmpPixels) {
        result.outcome = PngFromBmpResult::Outcome::TooLarge;
        return result;
    }
    stbi_uc* pixels = stbi_load_from_memory(bmp, length, &width, &height, &channels, 0);
    if (!pixels) return result;
    const int written = stbi_write_png_to_func(AppendBytes, &result.png, width, height, channels, pixels,
                                               width * channels);
    stbi_image_free(pixels);
    if (written) result.outcome = PngFromBmpResult::Outcome::Written;
    return result;
}
