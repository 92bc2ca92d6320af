/*
 * Walks a block of bytes it does not own, checking each field against what is left before moving
 * on. ReadInt32, Skip and ReadCounted all go through Take, the one place where the offset moves.
 * Damage is thrown as CDamagedData with the field's name and offset.
 */
#include "source/ByteCursor.h"

#include <string>

namespace {

std::string BytesLeft(std::size_t count) {
    std::string text = "(";  // appended, not concatenated: GCC 12 warns falsely on "literal" + string
    text += std::to_string(count);
    text += count == 1 ? " byte left)" : " bytes left)";
    return text;
}

}  // namespace

std::int32_t CByteCursor::ReadInt32(const char* field) {
    const std::uint8_t* p = Take(4, field);
    // Built byte by byte, so the host's byte order and alignment do not matter: FE FF FF FF gives
    // -2.
    const std::uint32_t value = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(value);
}

const std::uint8_t* CByteCursor::Take(std::size_t count, const char* field) {
    // Comparing with the remainder avoids adding to the offset, which a huge count could wrap. The
    // cursor has not moved yet, so Fail reports where the field starts.
    if (count > Remaining()) Fail(field, count);
    const std::uint8_t* p = m_pData + m_nOffset;
    m_nOffset += count;
    return p;
}

void CByteCursor::Skip(std::size_t count, const char* field) { Take(count, field); }

CByteCursor::CountedBytes CByteCursor::ReadCounted(std::size_t unitSize, const char* field) {
    // Kept because reading the count moves the cursor, and the report should point at the count
    // itself.
    const std::size_t countOffset = m_nOffset;
    const std::int32_t count = ReadInt32(field);
    if (count < 0) {
        throw CDamagedData(std::string(field) + ": negative count " + std::to_string(count) +
                           " at offset " + std::to_string(countOffset));
    }
    // 64 bits: a count near 2^31 times 4 must not wrap into a small size.
    const std::uint64_t size = std::uint64_t(count) * unitSize;
    // With units of 4 bytes, a count of 3 needs 12 bytes; if 10 are left, it is damage.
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

void CByteCursor::Fail(const char* field, std::size_t wanted) const {
    throw CDamagedData(std::string(field) + ": " + std::to_string(wanted) + " bytes at offset " +
                       std::to_string(m_nOffset) + " reach past the end of the file " +
                       BytesLeft(Remaining()));
}
