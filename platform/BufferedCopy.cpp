/*
 * Moves a stretch of one file into another through a single heap buffer, one chunk at a time,
 * until count is reached or the source ends.
 */
#include "platform/BufferedCopy.h"

#include <algorithm>
#include <memory>

std::uint64_t CopyThroughBuffer(CBinaryFile& from, std::uint64_t offset, std::uint64_t count, CBinaryFile& to) {
    if (count == 0) return 0;
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, kCopyChunkBytes));
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[chunk]);
    std::uint64_t done = 0;
    while (done < count) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, chunk));
        const std::size_t got = from.ReadAt(offset + done, buffer.get(), want);
        to.Write(buffer.get(), got);
        done += got;
        // The short piece is already written and counted in done.
        if (got < want) break;
    }
    return done;
}
