#include "backup/ArchiveWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/LittleEndian.h"

CArchiveWriter::CArchiveWriter(CBinaryFile& file) : m_file(file) {}

CArchiveWriter::~CArchiveWriter() {
    try {
        CloseWriter();
    } catch (...) {
        // A destructor cannot report; the caller learns of failures from CloseWriter.
    }
}

void CArchiveWriter::WriteInt32(std::int32_t value) { PutUInt32(static_cast<std::uint32_t>(value)); }

void CArchiveWriter::WriteWideString(std::u16string_view text) {
    const std::uint64_t length = text.size();

    PutUInt8(0xFF);
    PutUInt16(0xFFFE);
    if (length < 0xFF) {
        PutUInt8(static_cast<std::uint8_t>(length));
    } else {
        PutUInt8(0xFF);
        if (length < 0xFFFE) {
            PutUInt16(static_cast<std::uint16_t>(length));
        } else {
            PutUInt16(0xFFFF);
            if (length < 0xFFFFFFFF) {
                PutUInt32(static_cast<std::uint32_t>(length));
            } else {
                PutUInt32(0xFFFFFFFF);
                PutUInt64(length);
            }
        }
    }

    const std::size_t byteCount = text.size() * 2;
    if (byteCount <= kBufferSize - m_nBuffered) {
        // The usual short text goes straight into the buffer without a copy.
        StoreUtf16LE(text, m_abBuffer + m_nBuffered);
        m_nBuffered += byteCount;
        return;
    }
    std::vector<std::uint8_t> encoded(byteCount);
    StoreUtf16LE(text, encoded.data());
    WriteBlock(encoded.data(), encoded.size());
}

void CArchiveWriter::WriteByteCount(std::uint64_t count) {
    if (count < 0xFFFF) {
        PutUInt16(static_cast<std::uint16_t>(count));
    } else {
        if (count > 0xFFFFFFFF) throw std::length_error("byte array too long for the archive encoding");
        PutUInt16(0xFFFF);
        PutUInt32(static_cast<std::uint32_t>(count));
    }
}

void CArchiveWriter::WriteByteArray(const CByteArray& array) {
    WriteByteCount(array.size());
    WriteBlock(array.data(), array.size());
}

void CArchiveWriter::WriteByteSource(const CByteSource& source) {
    WriteByteCount(source.Size());
    // An empty file is still asked whether it has grown since it was opened.
    if (!source.IsEmpty()) Flush();
    if (!m_bAttached) throw std::logic_error("archive writer used after it was closed");
    try {
        source.CopyTo(m_file);
    } catch (...) {
        // Part of the bytes may be in the file: it is incomplete whatever follows.
        m_nBuffered = 0;
        m_bAttached = false;
        throw;
    }
}

void CArchiveWriter::WriteBytes(const void* bytes, std::size_t length) { WriteBlock(bytes, length); }

void CArchiveWriter::CloseWriter() {
    if (!m_bAttached) return;
    Flush();
    m_bAttached = false;
}

void CArchiveWriter::WritePiece(const void* bytes, std::size_t length) {
    if (length > kBufferSize - m_nBuffered) Flush();
    std::memcpy(m_abBuffer + m_nBuffered, bytes, length);
    m_nBuffered += length;
}

void CArchiveWriter::PutUInt8(std::uint8_t value) { WritePiece(&value, 1); }

void CArchiveWriter::PutUInt16(std::uint16_t value) {
    std::uint8_t piece[2];
    StoreLE16(piece, value);
    WritePiece(piece, sizeof piece);
}

void CArchiveWriter::PutUInt32(std::uint32_t value) {
    std::uint8_t piece[4];
    StoreLE32(piece, value);
    WritePiece(piece, sizeof piece);
}

void CArchiveWriter::PutUInt64(std::uint64_t value) {
    std::uint8_t piece[8];
    StoreLE64(piece, value);
    WritePiece(piece, sizeof piece);
}

void CArchiveWriter::WriteBlock(const void* bytes, std::size_t length) {
    const auto* next = static_cast<const std::uint8_t*>(bytes);
    const std::size_t fitting = std::min(length, kBufferSize - m_nBuffered);
    if (fitting != 0) std::memcpy(m_abBuffer + m_nBuffered, next, fitting);
    m_nBuffered += fitting;
    next += fitting;
    length -= fitting;
    if (length == 0) return;

    Flush();
    const std::size_t direct = length - length % kBufferSize;
    if (direct != 0) {
        WriteToFile(next, direct);
        next += direct;
        length -= direct;
    }
    if (length != 0) std::memcpy(m_abBuffer, next, length);
    m_nBuffered = length;
}

void CArchiveWriter::Flush() {
    if (m_nBuffered == 0) return;
    WriteToFile(m_abBuffer, m_nBuffered);
    m_nBuffered = 0;
}

void CArchiveWriter::WriteToFile(const void* bytes, std::size_t length) {
    if (!m_bAttached) throw std::logic_error("archive writer used after it was closed");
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
