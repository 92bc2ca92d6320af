// Writes the archives the zip check reads with an independent reader: the
// same members in a classic archive and in one where the limits are lowered
// so that every size, offset and count takes its ZIP64 record.
#include <cstdio>
#include <string>
#include <vector>

#include "export/ZipWriter.h"
#include "platform/BinaryFile.h"
#include "platform/Utf8.h"

namespace {

// The bytes the check computes alike: (i * 7 + 3) mod 251.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
    return bytes;
}

bool WriteArchive(const std::string& path, ZipLimits limits) {
    CBinaryFile file;
    if (!file.CreateForWrite(Utf8ToUtf16(path))) return false;
    CZipWriter zip(file, limits);
    const VariantDate day = VariantDate::FromDay(2024, 1, 2);
    struct Member {
        const char* name;
        std::size_t size;
        CZipWriter::Method method;
    };
    const Member members[] = {
        {"empty.txt", 0, CZipWriter::Method::Deflate},
        {"写真/ひまわり.png", 70000, CZipWriter::Method::Store},
        {"pattern.bin", 3 * 1024 * 1024 + 17, CZipWriter::Method::Deflate},
        {"stored-empty", 0, CZipWriter::Method::Store},
    };
    for (const Member& member : members) {
        zip.BeginMember(member.name, day, member.method, member.size);
        const auto bytes = Pattern(member.size);
        // In uneven pieces, as a file is read.
        for (std::size_t at = 0; at < bytes.size(); at += 40000)
            zip.Write(bytes.data() + at, std::min<std::size_t>(40000, bytes.size() - at));
        zip.EndMember();
    }
    zip.Finish();
    file.Close();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_test_zips CLASSIC.zip ZIP64.zip\n");
        return 2;
    }
    const bool written = WriteArchive(argv[1], ZipLimits {}) && WriteArchive(argv[2], ZipLimits {0, 0});
    return written ? 0 : 1;
}
