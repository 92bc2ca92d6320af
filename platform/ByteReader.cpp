#include "platform/ByteReader.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "platform/LittleEndian.h"

namespace {

std::string BytesLeft(std::uint64_t count) {
    std::string text = "(";  // appended, not concatenated: GCC 12 warns falsely on "literal" + string
    text += std::to_string(count);
    text += count == 1 ? " byte left)" : " bytes left)";
    return text;
}

}  // namespace

std::uint16_t CByteReader::ReadUInt16(const char* field) { return LoadLE16(Take(2, field)); }

std::uint32_t CByteReader::ReadUInt32(const char* field) { return LoadLE32(Take(4, field)); }

std::uint64_t CByteReader::ReadUInt64(const char* field) { return LoadLE64(Take(8, field)); }

namespace {

// Enough for a day file's header and strings in one or two reads.
constexpr std::size_t kWindowBytes = 64 * 1024;

}  // namespace

CByteReader::CByteReader(std::shared_ptr<CBinaryFile> file, std::uint64_t length)
    : m_pData(nullptr), m_nSize(0), m_nTotal(length), m_pFile(std::move(file)) {}

const std::uint8_t* CByteReader::Load(std::size_t count, const char* field) {
    if (count > Remaining()) Fail(field, count);
    // Only a file has bytes beyond the window; checked above, count fits the file.
    const std::uint64_t start = Offset();
    const std::size_t size = static_cast<std::size_t>(
        std::min<std::uint64_t>(Remaining(), std::max(count, kWindowBytes)));
    // A large field gets a window of its own, given back at the next small read.
    const std::size_t capacity = std::max(size, kWindowBytes);
    if (m_window.size() != capacity) std::vector<std::uint8_t>(capacity).swap(m_window);
    const std::size_t got = m_pFile->ReadAt(start, m_window.data(), size);
    if (got < count) {
        throw CDamagedData(std::string(field) + ": the file ended at offset " + std::to_string(start + got) +
                           " while it was read (it held " + std::to_string(m_nTotal) + " bytes when opened)");
    }
    m_pData = m_window.data();
    m_nSize = got;
    m_nWindowStart = start;
    m_nOffset = count;
    return m_pData;
}

void CByteReader::Skip(std::uint64_t count, const char* field) {
    if (count <= m_nSize - m_nOffset) {
        m_nOffset += static_cast<std::size_t>(count);
        return;
    }
    if (count > Remaining()) Fail(field, count);
    // Past the window: the next read starts a new one.
    m_nWindowStart = Offset() + count;
    m_nSize = 0;
    m_nOffset = 0;
}

CByteSource CByteReader::TakeSource(std::uint64_t count, const char* field) {
    if (count > Remaining()) Fail(field, count);
    if (!m_pFile) {
        const std::uint8_t* bytes = Take(static_cast<std::size_t>(count), field);
        return CByteSource::OfBytes(CByteArray(bytes, bytes + count));
    }
    const std::uint64_t start = Offset();
    Skip(count, field);
    return CByteSource::OfFile(m_pFile, start, count, false);
}

std::u16string CByteReader::ReadUtf16(std::size_t units, const char* field) {
    // Divided rather than multiplied: twice a damaged count could wrap.
    if (units > Remaining() / 2) Fail(field, units, "UTF-16 units");
    return LoadUtf16LE(Take(2 * units, field), units);
}

CByteReader::CountedBytes CByteReader::ReadCounted(std::size_t unitSize, const char* field) {
    const std::uint64_t countOffset = Offset();
    const std::int32_t count = ReadInt32(field);
    if (count < 0) {
        throw CDamagedData(std::string(field) + ": negative count " + std::to_string(count) + " at offset " +
                           std::to_string(countOffset));
    }
    // 64 bits: a count near 2^31 times 4 must not wrap into a small size.
    const std::uint64_t size = std::uint64_t(count) * unitSize;
    if (size > Remaining()) {
        std::string reason = std::string(field) + ": count " + std::to_string(count);
        if (unitSize != 1) reason += " (" + std::to_string(size) + " bytes)";
        reason += " at offset " + std::to_string(countOffset) + " reaches past the end of the file " +
                  BytesLeft(Remaining());
        throw CDamagedData(reason);
    }
    // A count the file holds may still be more than a 32-bit program can address.
    if (size > SIZE_MAX) throw std::bad_alloc();
    CountedBytes counted;
    counted.count = count;
    counted.size = static_cast<std::size_t>(size);
    counted.data = Take(counted.size, field);
    return counted;
}

void CByteReader::Fail(const char* field, std::uint64_t wanted, const char* units) const {
    throw CDamagedData(std::string(field) + ": " + std::to_string(wanted) + " " + units + " at offset " +
                       std::to_string(Offset()) + " reach past the end of the file " + BytesLeft(Remaining()));
}
