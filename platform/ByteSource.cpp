#include "platform/ByteSource.h"

#include <algorithm>
#include <cstring>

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
    source.m_nSize = bytes.size();
    source.m_pBytes = std::make_shared<const CByteArray>(std::move(bytes));
    return source;
}

std::u16string CByteSource::Path() const { return m_pFile ? m_pFile->Path() : std::u16string(); }

void CByteSource::Changed(std::uint64_t found) const {
    std::string detail = std::to_string(m_nSize) + " bytes when opened, ";
    detail += found < m_nSize ? "only " + std::to_string(found) + " read" : "more now";
    throw CByteSourceChanged(Path(), detail);
}

std::size_t CByteSource::ReadAt(std::uint64_t at, void* buffer, std::size_t count) const {
    if (at >= m_nSize) return 0;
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
    CByteArray buffer(chunk);
    for (std::uint64_t at = 0; at < m_nSize; at += chunk) ReadAt(at, buffer.data(), buffer.size());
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
    CByteArray left(kChunk);
    CByteArray right(kChunk);
    const std::uint64_t common = std::min(a.Size(), b.Size());
    for (std::uint64_t at = 0; at < common; at += kChunk) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, common - at));
        a.ReadAt(at, left.data(), want);
        b.ReadAt(at, right.data(), want);
        if (std::memcmp(left.data(), right.data(), want) == 0) continue;
        const auto split = std::mismatch(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(want), right.begin());
        return {false, at + static_cast<std::uint64_t>(split.first - left.begin())};
    }
    if (a.Size() != b.Size()) return {false, common};
    return {true, 0};
}
