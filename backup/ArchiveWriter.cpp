#include "backup/ArchiveWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Integers are put into byte arrays least significant byte first, whatever the host.
template <std::size_t N>
struct LittleEndianBytes {
    explicit LittleEndianBytes(std::uint64_t value)
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    std::uint8_t bytes[N];
};

void EncodeUtf16LittleEndian(std::u16string_view text, std::uint8_t* out)
{
    for (char16_t unit : text) {
        *out++ = static_cast<std::uint8_t>(unit);
        *out++ = static_cast<std::uint8_t>(unit >> 8);
    }
}

}  // namespace

CArchiveWriter::CArchiveWriter(CBinaryFile& file) : m_file(file) {}

CArchiveWriter::~CArchiveWriter()
{
    try {
        CloseWriter();
    } catch (...) {
        // A destructor cannot report; the caller learns of failures from CloseWriter.
    }
}

void CArchiveWriter::WriteInt32(std::int32_t value)
{
    const LittleEndianBytes<4> piece(static_cast<std::uint32_t>(value));
    WritePiece(piece.bytes, sizeof piece.bytes);
}

void CArchiveWriter::WriteWideString(std::u16string_view text)
{
    const std::uint64_t length = text.size();

    const LittleEndianBytes<1> marker(0xFF);
    const LittleEndianBytes<2> unicode(0xFFFE);
    WritePiece(marker.bytes, sizeof marker.bytes);
    WritePiece(unicode.bytes, sizeof unicode.bytes);

    if (length < 0xFF) {
        const LittleEndianBytes<1> prefix(length);
        WritePiece(prefix.bytes, sizeof prefix.bytes);
    } else {
        WritePiece(marker.bytes, sizeof marker.bytes);
        if (length < 0xFFFE) {
            const LittleEndianBytes<2> prefix(length);
            WritePiece(prefix.bytes, sizeof prefix.bytes);
        } else {
            const LittleEndianBytes<2> escape16(0xFFFF);
            WritePiece(escape16.bytes, sizeof escape16.bytes);
            if (length < 0xFFFFFFFF) {
                const LittleEndianBytes<4> prefix(length);
                WritePiece(prefix.bytes, sizeof prefix.bytes);
            } else {
                const LittleEndianBytes<4> escape32(0xFFFFFFFF);
                const LittleEndianBytes<8> prefix(length);
                WritePiece(escape32.bytes, sizeof escape32.bytes);
                WritePiece(prefix.bytes, sizeof prefix.bytes);
            }
        }
    }

    const std::size_t byteCount = text.size() * 2;
    if (byteCount <= kBufferSize - m_nBuffered) {
        // The usual short text goes straight into the buffer without a copy.
        EncodeUtf16LittleEndian(text, m_abBuffer + m_nBuffered);
        m_nBuffered += byteCount;
        return;
    }
    std::vector<std::uint8_t> encoded(byteCount);
    EncodeUtf16LittleEndian(text, encoded.data());
    WriteBlock(encoded.data(), encoded.size());
}

void CArchiveWriter::WriteByteArray(const CByteArray& array)
{
    const std::uint64_t count = array.size();
    if (count < 0xFFFF) {
        const LittleEndianBytes<2> prefix(count);
        WritePiece(prefix.bytes, sizeof prefix.bytes);
    } else {
        if (count > 0xFFFFFFFF)
            throw std::length_error("byte array too long for the archive encoding");
        const LittleEndianBytes<2> escape16(0xFFFF);
        const LittleEndianBytes<4> prefix(count);
        WritePiece(escape16.bytes, sizeof escape16.bytes);
        WritePiece(prefix.bytes, sizeof prefix.bytes);
    }
    WriteBlock(array.data(), array.size());
}

void CArchiveWriter::WriteBytes(const void* bytes, std::size_t length)
{
    WriteBlock(bytes, length);
}

void CArchiveWriter::CloseWriter()
{
    if (!m_bAttached)
        return;
    Flush();
    m_bAttached = false;
}

void CArchiveWriter::WritePiece(const void* bytes, std::size_t length)
{
    if (length > kBufferSize - m_nBuffered)
        Flush();
    std::memcpy(m_abBuffer + m_nBuffered, bytes, length);
    m_nBuffered += length;
}

void CArchiveWriter::WriteBlock(const void* bytes, std::size_t length)
{
    const auto* next = static_cast<const std::uint8_t*>(bytes);
    const std::size_t fitting = std::min(length, kBufferSize - m_nBuffered);
    if (fitting != 0)
        std::memcpy(m_abBuffer + m_nBuffered, next, fitting);
    m_nBuffered += fitting;
    next += fitting;
    length -= fitting;
    if (length == 0)
        return;

    Flush();
    const std::size_t direct = length - length % kBufferSize;
    if (direct != 0) {
        WriteToFile(next, direct);
        next += direct;
        length -= direct;
    }
    if (length != 0)
        std::memcpy(m_abBuffer, next, length);
    m_nBuffered = length;
}

void CArchiveWriter::Flush()
{
    if (m_nBuffered == 0)
        return;
    WriteToFile(m_abBuffer, m_nBuffered);
    m_nBuffered = 0;
}

void CArchiveWriter::WriteToFile(const void* bytes, std::size_t length)
{
    if (!m_bAttached)
        throw std::logic_error("archive writer used after it was closed");
    try {
        m_file.Write(bytes, length);
    } catch (...) {
        // The file is incomplete whatever happens next, so nothing buffered is
        // retried: the writer lets go of the file and its bytes.
        m_nBuffered = 0;
        m_bAttached = false;
        throw;
    }
}
