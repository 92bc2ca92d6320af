/*
 * Writes a zip archive in one forward pass, never going back to fill in a header. For each member
 * the caller runs BeginMember, any number of Write calls and EndMember, one member at a time, and
 * calls Finish once after the last. m_current gathers the open member's CRC, sizes and offset;
 * EndMember moves it to m_entries, from which Finish builds the central directory. All output goes
 * through EmitRaw, whose running m_nOffset supplies the offsets recorded in the archive.
 */
#include "export/ZipWriter.h"

#include <zlib.h>

#include <new>
#include <stdexcept>

#include "platform/LittleEndian.h"

namespace {

// This bit tells readers that the CRC and sizes follow the member's data.
constexpr std::uint16_t kFlagDataDescriptor = 1 << 3;
constexpr std::uint16_t kFlagUtf8Names = 1 << 11;
// The format version needed to extract, times ten: 2.0 for deflate, 4.5 for ZIP64.
constexpr std::uint16_t kVersionClassic = 20;
constexpr std::uint16_t kVersionZip64 = 45;
constexpr std::uint16_t kZip64ExtraTag = 0x0001;
constexpr std::size_t kOutChunk = 64 * 1024;

// Builds a record in memory; each call returns the object, so the fields are chained in the order
// they lie in the file.
class Bytes {
public:
    // Each keeps the low bytes of value, as the field's width has it.
    Bytes& U16(std::uint64_t value) {
        AppendLE16(m_bytes, static_cast<std::uint16_t>(value));
        return *this;
    }
    Bytes& U32(std::uint64_t value) {
        AppendLE32(m_bytes, static_cast<std::uint32_t>(value));
        return *this;
    }
    Bytes& U64(std::uint64_t value) {
        AppendLE64(m_bytes, value);
        return *this;
    }
    Bytes& Text(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Append(const Bytes& other) {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

z_stream& Stream(void* stream) { return *static_cast<z_stream*>(stream); }

}  // namespace

CZipWriter::CZipWriter(CBinaryFile& out, ZipLimits limits) : m_out(out), m_limits(limits), m_abOut(kOutChunk) {}

// Frees the zlib state of a member that was never ended, as after an error in Write. It writes
// nothing: without Finish the file has no central directory.
CZipWriter::~CZipWriter() {
    if (m_pStream) {
        deflateEnd(&Stream(m_pStream));
        delete &Stream(m_pStream);
    }
}

// The count starts at 0 with the writer, not at the file's position, so the recorded offsets hold
// only if the archive begins the file.
void CZipWriter::EmitRaw(const void* data, std::size_t size) {
    m_out.Write(data, size);
    m_nOffset += size;
}

void CZipWriter::Emit(const std::vector<std::uint8_t>& bytes) { EmitRaw(bytes.data(), bytes.size()); }

void CZipWriter::BeginMember(const std::string& utf8Name, const VariantDate& modified, Method method,
                             std::uint64_t sizeHint) {
    m_current = Entry {};
    m_current.name = utf8Name;
    // Taken before the header is emitted, because the central directory must point at the local
    // header's first byte.
    m_current.offset = m_nOffset;
    m_current.method = method == Method::Deflate ? 8 : 0;
    // Dates before 1980 have no DOS form.
    SystemTime fields {};
    if (modified.ToFields(fields) && fields.wYear >= 1980 && fields.wYear <= 2107) {
        // Seconds are halved to fit five bits: 13:45:30 gives 26624 + 1440 + 15 = 28079. The year
        // has seven bits, hence 1980 to 2107; 17 May 2024 gives 22528 + 160 + 17 = 22705.
        m_current.dosTime = static_cast<std::uint16_t>(fields.wHour << 11 | fields.wMinute << 5 | fields.wSecond / 2);
        m_current.dosDate = static_cast<std::uint16_t>((fields.wYear - 1980) << 9 | fields.wMonth << 5 | fields.wDay);
    } else {
        // 1 January 1980, the earliest DOS date, at time 0; a zero month or day would be no date.
        m_current.dosDate = 1 << 5 | 1;
    }
    // Deflate can grow incompressible data by a few bytes in 16 KiB.
    const std::uint64_t worstSize = sizeHint + sizeHint / 1024 + 1024;
    // Decided now because the header cannot be changed later. A hint of 4291000000 is under the
    // default limit, but its worst size, 4295191453, is over it, so the member takes ZIP64.
    m_current.zip64Local = worstSize > m_limits.maxSize;

    Bytes header;
    // The CRC is not known yet and stays 0, as do the classic sizes. With ZIP64 the sizes are all
    // ones, pointing to the extra field, whose 20 bytes are a 4-byte head and two 8-byte sizes.
    header.U32(0x04034b50)
        .U16(m_current.zip64Local ? kVersionZip64 : kVersionClassic)
        .U16(kFlagDataDescriptor | kFlagUtf8Names)
        .U16(m_current.method)
        .U16(m_current.dosTime)
        .U16(m_current.dosDate)
        .U32(0)
        .U32(m_current.zip64Local ? 0xFFFFFFFFu : 0)
        .U32(m_current.zip64Local ? 0xFFFFFFFFu : 0)
        .U16(static_cast<std::uint32_t>(utf8Name.size()))
        .U16(m_current.zip64Local ? 20 : 0)
        .Text(utf8Name);
    // The zero sizes are placeholders; the real ones come in the descriptor, which this field's
    // presence makes 8 bytes wide per size.
    if (m_current.zip64Local) header.U16(kZip64ExtraTag).U16(16).U64(0).U64(0);
    Emit(header.Get());

    if (method == Method::Deflate) {
        auto* stream = new z_stream {};
        // Negative window bits give raw deflate data without zlib's own header and trailer, as zip
        // requires. m_pStream is set only after this succeeds, so the destructor never ends a
        // stream that was not initialised.
        if (deflateInit2(stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            delete stream;
            throw std::bad_alloc();
        }
        m_pStream = stream;
    }
    m_bInMember = true;
}

void CZipWriter::Deflate(const void* data, std::size_t size, int flush) {
    z_stream& stream = Stream(m_pStream);
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    // A full output buffer may mean more is waiting, so it goes round again; Z_FINISH also repeats
    // until zlib reports the end of the stream. A round with nothing left to do returns
    // Z_BUF_ERROR, which is harmless and therefore not thrown.
    do {
        stream.next_out = m_abOut.data();
        stream.avail_out = static_cast<uInt>(m_abOut.size());
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
        const std::size_t produced = m_abOut.size() - stream.avail_out;
        EmitRaw(m_abOut.data(), produced);
        m_current.compressedSize += produced;
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

void CZipWriter::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // zlib counts in 32 bits: a large buffer goes in pieces.
    while (size > 0) {
        const std::size_t piece = std::min<std::size_t>(size, 1u << 30);
        // The CRC and size cover the bytes before compression, for stored and deflated members
        // alike. A 3 GiB buffer passes here three times.
        m_current.crc = static_cast<std::uint32_t>(crc32(m_current.crc, bytes, static_cast<uInt>(piece)));
        m_current.size += piece;
        if (m_pStream) {
            Deflate(bytes, piece, Z_NO_FLUSH);
        } else {
            EmitRaw(bytes, piece);
            m_current.compressedSize += piece;
        }
        bytes += piece;
        size -= piece;
    }
}

void CZipWriter::EndMember() {
    if (m_pStream) {
        // Must come before the size check and the descriptor: zlib may still hold data, and
        // compressedSize is final only after this.
        Deflate(nullptr, 0, Z_FINISH);
        deflateEnd(&Stream(m_pStream));
        delete &Stream(m_pStream);
        // Write and EndMember take a set pointer to mean deflate, so a stored member that follows
        // relies on this being null.
        m_pStream = nullptr;
    }
    // The descriptor's 4-byte fields could not hold such a size. The data is already in the file
    // by then, so the archive cannot be completed.
    if (!m_current.zip64Local && (m_current.size > m_limits.maxSize || m_current.compressedSize > m_limits.maxSize))
        throw std::runtime_error("zip member larger than its size hint allowed");
    Bytes descriptor;
    descriptor.U32(0x08074b50).U32(m_current.crc);
    // The width must match what the local header announced, even if the member turned out small.
    if (m_current.zip64Local)
        descriptor.U64(m_current.compressedSize).U64(m_current.size);
    else
        descriptor.U32(m_current.compressedSize).U32(m_current.size);
    Emit(descriptor.Get());
    m_entries.push_back(m_current);
    m_bInMember = false;
}

void CZipWriter::Finish() {
    const std::uint64_t directoryOffset = m_nOffset;
    for (const Entry& entry : m_entries) {
        // A value past the classic field goes into the ZIP64 extra, its field marked.
        Bytes extra;
        // Each value is judged by itself, unlike in the local header. A small member lying past
        // the limit has only its offset in the extra: 8 bytes, 12 with the tag and length.
        const bool bigSize = entry.size > m_limits.maxSize;
        const bool bigCompressed = entry.compressedSize > m_limits.maxSize;
        const bool bigOffset = entry.offset > m_limits.maxSize;
        // The order is fixed by the format: size, compressed size, offset. Readers tell which are
        // present from the fields marked with all ones below.
        if (bigSize) extra.U64(entry.size);
        if (bigCompressed) extra.U64(entry.compressedSize);
        if (bigOffset) extra.U64(entry.offset);
        const bool zip64 = extra.Size() > 0;
        Bytes header;
        header.U32(0x02014b50)
            .U16(zip64 || entry.zip64Local ? kVersionZip64 : kVersionClassic)
            .U16(zip64 || entry.zip64Local ? kVersionZip64 : kVersionClassic)
            .U16(kFlagDataDescriptor | kFlagUtf8Names)
            .U16(entry.method)
            .U16(entry.dosTime)
            .U16(entry.dosDate)
            .U32(entry.crc)
            .U32(bigCompressed ? 0xFFFFFFFFu : entry.compressedSize)
            .U32(bigSize ? 0xFFFFFFFFu : entry.size)
            .U16(static_cast<std::uint32_t>(entry.name.size()))
            .U16(static_cast<std::uint32_t>(zip64 ? extra.Size() + 4 : 0))
            .U16(0)  // comment
            .U16(0)  // disk
            .U16(0)  // internal attributes
            .U32(0)  // external attributes
            .U32(bigOffset ? 0xFFFFFFFFu : entry.offset)
            .Text(entry.name);
        if (zip64) header.U16(kZip64ExtraTag).U16(static_cast<std::uint32_t>(extra.Size())).Append(extra);
        Emit(header.Get());
    }
    const std::uint64_t directorySize = m_nOffset - directoryOffset;
    const std::uint64_t count = m_entries.size();
    // Concerns the archive as a whole: many small members can need the ZIP64 end records though no
    // entry has a ZIP64 extra.
    const bool zip64End = count > m_limits.maxCount || directoryOffset > m_limits.maxSize ||
                          directorySize > m_limits.maxSize;
    Bytes end;
    if (zip64End) {
        // Taken before the end records are emitted, so it is where the ZIP64 record begins; the
        // locator after it leads readers back there. The 44 counts the bytes after the length
        // field: 2 + 2 + 4 + 4 + 4 * 8.
        const std::uint64_t recordOffset = m_nOffset;
        end.U32(0x06064b50)
            .U64(44)
            .U16(kVersionZip64)
            .U16(kVersionZip64)
            .U32(0)
            .U32(0)
            .U64(count)
            .U64(count)
            .U64(directorySize)
            .U64(directoryOffset);
        end.U32(0x07064b50).U32(0).U64(recordOffset).U32(1);
    }
    // The classic end record is written in either case, since readers look for it at the end of
    // the file; with ZIP64 its counts, size and offset are all ones.
    end.U32(0x06054b50)
        .U16(0)
        .U16(0)
        .U16(zip64End ? 0xFFFF : static_cast<std::uint32_t>(count))
        .U16(zip64End ? 0xFFFF : static_cast<std::uint32_t>(count))
        .U32(zip64End ? 0xFFFFFFFFu : directorySize)
        .U32(zip64End ? 0xFFFFFFFFu : directoryOffset)
        .U16(0);
    Emit(end.Get());
}
