/*
 * Gives one reading interface over a stretch of an open file or a shared block of memory.
 * Positions are relative to the stretch, and m_nOffset is added only when the file is read. Each
 * read from a file is checked against the size recorded at creation, and a mismatch ends in
 * Changed, which throws. A source with neither file nor bytes acts as empty.
 */
#include "platform/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/BufferedCopy.h"

CByteSource CByteSource::OfFile(std::shared_ptr<CBinaryFile> file, std::uint64_t offset, std::uint64_t size,
                                bool wholeFile) {
    CByteSource source;
    source.m_pFile = std::move(file);
    source.m_nOffset = offset;
    source.m_nSize = size;
    source.m_bWholeFile = wholeFile;
    return source;
}

CByteSource CByteSource::OfBytes(CByteArray bytes) {
    CByteSource source;
    // The size is taken before the move on the next line, which leaves bytes empty.
    source.m_nSize = bytes.size();
    source.m_pBytes = std::make_shared<const CByteArray>(std::move(bytes));
    return source;
}

std::u16string CByteSource::Path() const { return m_pFile ? m_pFile->Path() : std::u16string(); }

void CByteSource::Changed(std::uint64_t found) const {
    std::string detail = std::to_string(m_nSize) + " bytes when opened, ";
    // A found below the size reports shrinking. Callers pass the size plus one to report growth.
    detail += found < m_nSize ? "only " + std::to_string(found) + " read" : "more now";
    throw CByteSourceChanged(Path(), detail);
}

std::size_t CByteSource::ReadAt(std::uint64_t at, void* buffer, std::size_t count) const {
    if (at >= m_nSize) return 0;
    // Cut to the stretch, so a request never runs into file bytes behind it: for a size of 10, at
    // 8 and count 4 give 2.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_nSize - at));
    if (m_pBytes) {
        std::memcpy(buffer, m_pBytes->data() + at, want);
        return want;
    }
    if (!m_pFile) return 0;
    const std::size_t got = m_pFile->ReadAt(m_nOffset + at, buffer, want);
    if (got < want) Changed(at + got);
    return got;
}

void CByteSource::CopyTo(CBinaryFile& out) const {
    if (m_pBytes) {
        out.Write(m_pBytes->data(), m_pBytes->size());
        return;
    }
    if (!m_pFile) return;
    const std::uint64_t copied = out.CopyFrom(*m_pFile, m_nOffset, m_nSize);
    if (copied < m_nSize) Changed(copied);
    // One byte more than the size means the file grew after it was opened.
    std::uint8_t extra = 0;
    if (m_bWholeFile && m_pFile->ReadAt(m_nOffset + m_nSize, &extra, 1) != 0) Changed(m_nSize + 1);
}

void CByteSource::ReadThrough() const {
    if (!m_pFile) return;
    const std::size_t chunk = static_cast<std::size_t>(std::clamp<std::uint64_t>(m_nSize, 1, kCopyChunkBytes));
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(chunk);  // only read into, never zeroed
    // Passing the full chunk is fine for the last piece, since ReadAt cuts it to what remains. A
    // short read throws there, so the result needs no check.
    for (std::uint64_t at = 0; at < m_nSize; at += chunk) ReadAt(at, buffer.get(), chunk);
    std::uint8_t extra = 0;
    if (m_bWholeFile && m_pFile->ReadAt(m_nOffset + m_nSize, &extra, 1) != 0) Changed(m_nSize + 1);
}

CByteArray CByteSource::ReadAll() const {
    if (m_pBytes) return *m_pBytes;
    CByteArray bytes(static_cast<std::size_t>(m_nSize));
    ReadAt(0, bytes.data(), bytes.size());
    return bytes;
}

ByteComparison CompareByteSources(const CByteSource& a, const CByteSource& b) {
    constexpr std::size_t kChunk = 256 * 1024;
    const std::uint64_t common = std::min(a.Size(), b.Size());
    // As large as the bytes compared (none for empty slots), only read into, never zeroed.
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, common));
    const auto left = std::make_unique_for_overwrite<std::uint8_t[]>(chunk);
    const auto right = std::make_unique_for_overwrite<std::uint8_t[]>(chunk);
    for (std::uint64_t at = 0; at < common; at += chunk) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, common - at));
        a.ReadAt(at, left.get(), want);
        b.ReadAt(at, right.get(), want);
        if (std::memcmp(left.get(), right.get(), want) == 0) continue;
        // Only a chunk known to differ is searched byte by byte. A difference at index 5 of the
        // chunk starting at 262144 is reported as 262149.
        const auto split = std::mismatch(left.get(), left.get() + want, right.get());
        return {false, at + static_cast<std::uint64_t>(split.first - left.get())};
    }
    // The common part is equal here, so sizes of 3 and 5 first differ at 3.
    if (a.Size() != b.Size()) return {false, common};
    return {true, 0};
}
