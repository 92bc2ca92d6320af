#pragma once

#include <cstdint>
#include <optional>

#include "platform/ByteSource.h"

// A picture's width and height in pixels, as a browser shows it (a JPEG turned
// by its Exif orientation).
struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Read from the picture's header (PNG, GIF, BMP, JPEG, WebP), a few small reads
// without decoding it; nullopt when the header is not one of these, or damaged.
// A read error of the source escapes.
std::optional<PictureSize> ReadPictureSize(const CByteSource& source);
