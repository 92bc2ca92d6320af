/*
 * Encodes archive items into m_out, which either buffers for a file or gathers everything in
 * memory; m_bInMemory tells which. Prefixes and small values go through the Put methods, and the
 * two prefix encodings must stay in step with what CArchiveReader accepts. The modes part at byte
 * sources: a file gets the bytes at once, while memory only notes their place. File output ends
 * with CloseWriter, memory output with TakeImage.
 */
#include "backup/ArchiveWriter.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/LittleEndian.h"

CArchiveWriter::CArchiveWriter(CBinaryFile& file) : m_out(file, kBufferSize) {}

CArchiveWriter::CArchiveWriter(std::size_t expectedBytes) : m_out(expectedBytes), m_bInMemory(true) {}

CArchiveWriter::~CArchiveWriter() {
    try {
        CloseWriter();
    } catch (...) {
        // A destructor cannot report; the caller learns of failures from CloseWriter.
    }
}

void CArchiveWriter::WriteInt32(std::int32_t value) { PutUInt32(static_cast<std::uint32_t>(value)); }

// The marker FF FE FF comes first, then the length in UTF-16 units, not bytes, in the narrowest
// form that can hold it.
void CArchiveWriter::WriteWideString(std::u16string_view text) {
    const std::uint64_t length = text.size();

    PutUInt8(0xFF);
    PutUInt16(0xFFFE);
    // 254 is the last length in one byte; 255 becomes FF FF 00, since a lone FF announces the
    // wider form.
    if (length < 0xFF) {
        PutUInt8(static_cast<std::uint8_t>(length));
    } else {
        PutUInt8(0xFF);
        // Stops before 0xFFFE, which the reader would take for a second marker; 65534 is written
        // as FF, FF FF, FE FF 00 00.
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
    if (std::uint8_t* room = m_out.Claim(byteCount)) {
        // The usual short text goes straight into the buffer without a copy.
        StoreUtf16LE(text, room);
        return;
    }
    // Without room claimed in the buffer, the text is encoded whole in a temporary and written
    // from there.
    std::vector<std::uint8_t> encoded(byteCount);
    StoreUtf16LE(text, encoded.data());
    m_out.Write(encoded.data(), encoded.size());
}

void CArchiveWriter::WriteByteCount(std::uint64_t count) {
    // 65534 still fits two bytes here; 65535 becomes FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        PutUInt16(static_cast<std::uint16_t>(count));
    } else {
        // Thrown before any prefix byte is put, so the output holds no half-written count.
        if (count > 0xFFFFFFFF) throw std::length_error("byte array too long for the archive encoding");
        PutUInt16(0xFFFF);
        PutUInt32(static_cast<std::uint32_t>(count));
    }
}

void CArchiveWriter::WriteByteArray(const CByteArray& array) {
    WriteByteCount(array.size());
    m_out.Write(array.data(), array.size());
}

void CArchiveWriter::WriteByteSource(const CByteSource& source) {
    WriteByteCount(source.Size());
    if (m_bInMemory) {
        // The count is already in the buffer, so the place noted is just behind it, where the
        // source's bytes belong.
        m_sourcePlaces.push_back(m_out.BufferedCount());
        return;
    }
    // An empty file is still asked whether it has grown since it was opened.
    if (!source.IsEmpty()) m_out.Flush();
    // CopyTo writes to the file directly, past the buffer. The count and all before it had to be
    // flushed first, or they would land behind the source's bytes.
    CBinaryFile& file = m_out.AttachedFile();
    try {
        source.CopyTo(file);
    } catch (...) {
        // Part of the bytes may be in the file: it is incomplete whatever follows.
        m_out.Detach();
        // Detached first, so the destructor's CloseWriter finds nothing to flush into the
        // incomplete file.
        throw;
    }
}

void CArchiveWriter::WriteBytes(const void* bytes, std::size_t length) { m_out.Write(bytes, length); }

ArchiveImage CArchiveWriter::TakeImage() {
    if (!m_bInMemory) throw std::logic_error("image taken from an archive writer of a file");
    ArchiveImage image;
    image.bytes = m_out.TakeBytes();
    image.sourcePlaces = std::move(m_sourcePlaces);
    // A moved-from vector has no promised content; clearing it keeps old places out of a later
    // image.
    m_sourcePlaces.clear();
    return image;
}

void CArchiveWriter::CloseWriter() {
    // Makes a second call harmless, such as the destructor's after an explicit close.
    if (m_bInMemory || !m_out.IsAttached()) return;
    m_out.Flush();
    m_out.Detach();
}

void CArchiveWriter::PutUInt8(std::uint8_t value) { m_out.WriteWhole(&value, 1); }

// Stored byte by byte in little-endian order first, so the file does not depend on the machine's
// own order.
void CArchiveWriter::PutUInt16(std::uint16_t value) {
    std::uint8_t piece[2];
    StoreLE16(piece, value);
    m_out.WriteWhole(piece, sizeof piece);
}

void CArchiveWriter::PutUInt32(std::uint32_t value) {
    std::uint8_t piece[4];
    StoreLE32(piece, value);
    m_out.WriteWhole(piece, sizeof piece);
}

void CArchiveWriter::PutUInt64(std::uint64_t value) {
    std::uint8_t piece[8];
    StoreLE64(piece, value);
    m_out.WriteWhole(piece, sizeof piece);
}
