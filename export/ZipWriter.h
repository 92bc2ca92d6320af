#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diary/VariantDate.h"
#include "platform/BinaryFile.h"

// The largest values the classic zip fields hold; past them a member or the
// archive takes ZIP64 records. Tests lower them to make small ZIP64 archives.
struct ZipLimits {
    std::uint64_t maxSize = 0xFFFFFFFEu;  // sizes and offsets
    std::uint64_t maxCount = 0xFFFEu;     // members
};

// Writes a zip archive front to back into a file: each member streamed
// through, deflated by zlib or stored, its CRC-32 and sizes counted on the way
// and written after it in a data descriptor; names as UTF-8 (flag bit 11);
// ZIP64 records where sizes, offsets or the number of members need them. Only
// the central directory's entries stay in memory. Errors of the file escape
// as CFileException.
class CZipWriter {
public:
    enum class Method { Store, Deflate };

    explicit CZipWriter(CBinaryFile& out, ZipLimits limits = {});
    ~CZipWriter();
    CZipWriter(const CZipWriter&) = delete;
    CZipWriter& operator=(const CZipWriter&) = delete;

    // sizeHint: the member's size as far as known beforehand, to give its
    // local header ZIP64 sizes when it could pass the classic limit.
    void BeginMember(const std::string& utf8Name, const VariantDate& modified, Method method, std::uint64_t sizeHint);
    void Write(const void* data, std::size_t size);
    void EndMember();
    // The central directory and the end records; the file is left open.
    void Finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t offset = 0;
        std::uint16_t method = 0;
        std::uint16_t dosTime = 0;
        std::uint16_t dosDate = 0;
        bool zip64Local = false;
    };

    void Emit(const std::vector<std::uint8_t>& bytes);
    void EmitRaw(const void* data, std::size_t size);
    void Deflate(const void* data, std::size_t size, int flush);

    CBinaryFile& m_out;
    ZipLimits m_limits;
    std::uint64_t m_nOffset = 0;
    std::vector<Entry> m_entries;
    Entry m_current;
    bool m_bInMember = false;
    void* m_pStream = nullptr;  // zlib's z_stream of the member being deflated
    std::vector<std::uint8_t> m_abOut;
};
