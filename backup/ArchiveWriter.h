#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diary/DiaryEntry.h"
#include "platform/BinaryFile.h"
#include "platform/BufferedWriter.h"

// Archive items encoded in memory, a byte source's bytes left out: the count
// stands where they go, and they are copied from their file when the image is
// written (WriteArchiveImage).
struct ArchiveImage {
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> sourcePlaces;  // where each byte source's bytes go, in the order written
};

// Writes the archive encoding (little-endian integers, length-prefixed UTF-16
// strings, count-prefixed byte arrays, raw blocks) over a file the caller owns,
// through a 4096-byte buffer, or into memory as an ArchiveImage. A failed write
// throws CFileException.
class CArchiveWriter {
public:
    static constexpr std::size_t kBufferSize = 4096;

    explicit CArchiveWriter(CBinaryFile& file);
    // Into memory, room for expectedBytes made at once; see TakeImage.
    explicit CArchiveWriter(std::size_t expectedBytes);
    // Flushes like CloseWriter when still attached; a failure there is dropped.
    // After a failed write the writer is detached and its buffer emptied, so
    // nothing is written again later.
    ~CArchiveWriter();
    CArchiveWriter(const CArchiveWriter&) = delete;
    CArchiveWriter& operator=(const CArchiveWriter&) = delete;

    void WriteInt32(std::int32_t value);
    void WriteWideString(std::u16string_view text);
    void WriteByteArray(const CByteArray& array);
    // A byte array from where its bytes are: the count, then the bytes copied
    // straight from their file to this one. Throws CByteSourceChanged when the
    // file no longer holds them; the writer is then detached, like after a
    // failed write.
    // Into memory: the count, and the place noted for WriteArchiveImage.
    void WriteByteSource(const CByteSource& source);
    void WriteBytes(const void* bytes, std::size_t length);
    // Writes what the buffer holds and detaches from the file.
    void CloseWriter();
    // Into memory: what was written, the writer left empty.
    ArchiveImage TakeImage();

private:
    void WriteByteCount(std::uint64_t count);
    void PutUInt8(std::uint8_t value);
    void PutUInt16(std::uint16_t value);
    void PutUInt32(std::uint32_t value);
    void PutUInt64(std::uint64_t value);

    CBufferedWriter m_out;
    bool m_bInMemory = false;
    std::vector<std::size_t> m_sourcePlaces;
};
