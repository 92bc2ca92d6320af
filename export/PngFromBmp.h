#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A BMP picture as a PNG file of the same pixels, for readers that take no
// BMP: decoded by stb_image, written losslessly by stb_image_write. The
// picture is held whole three times over (the BMP, its pixels, the PNG), so
// pictures past these limits are left as they are.
inline constexpr std::uint64_t kMaxBmpBytes = 64u << 20;
inline constexpr std::uint64_t kMaxBmpPixels = 16u << 20;

struct PngFromBmpResult {
    enum class Outcome { Written, NotReadable, TooLarge };
    Outcome outcome = Outcome::NotReadable;
    std::vector<std::uint8_t> png;
};

PngFromBmpResult PngFromBmp(const std::uint8_t* bmp, std::size_t size);
