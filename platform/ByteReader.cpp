#include "platform/ByteReader.h"

#include "platform/LittleEndian.h"

namespace {

std::string BytesLeft(std::size_t count) {
    std::string text = "(";  // appended, not concatenated: GCC 12 warns falsely on "literal" + string
    text += std::to_string(count);
    text += count == 1 ? " byte left)" : " bytes left)";
    return text;
}

}  // namespace

std::uint16_t CByteReader::ReadUInt16(const char* field) { return LoadLE16(Take(2, field)); }

std::uint32_t CByteReader::ReadUInt32(const char* field) { return LoadLE32(Take(4, field)); }

std::uint64_t CByteReader::ReadUInt64(const char* field) { return LoadLE64(Take(8, field)); }

const std::uint8_t* CByteReader::Take(std::size_t count, const char* field) {
    if (count > Remaining()) Fail(field, count);
    const std::uint8_t* p = m_pData + m_nOffset;
    m_nOffset += count;
    return p;
}

std::u16string CByteReader::ReadUtf16(std::size_t units, const char* field) {
    // Divided rather than multiplied: twice a damaged count could wrap.
    if (units > Remaining() / 2) Fail(field, units, "UTF-16 units");
    return LoadUtf16LE(Take(2 * units, field), units);
}

CByteReader::CountedBytes CByteReader::ReadCounted(std::size_t unitSize, const char* field) {
    const std::size_t countOffset = m_nOffset;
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
    CountedBytes counted;
    counted.count = count;
    counted.size = static_cast<std::size_t>(size);
    counted.data = Take(counted.size, field);
    return counted;
}

void CByteReader::Fail(const char* field, std::size_t wanted, const char* units) const {
    throw CDamagedData(std::string(field) + ": " + std::to_string(wanted) + " " + units + " at offset " +
                       std::to_string(m_nOffset) + " reach past the end of the file " + BytesLeft(Remaining()));
}
