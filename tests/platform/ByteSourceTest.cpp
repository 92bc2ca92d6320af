/*
 * Checks that a stretch of bytes copies, reads and compares the same way whether it lies in an
 * open file or in memory, and that a file whose size changed after opening raises an error. Most
 * tests write a patterned file into a temporary folder, wrap the open file in a byte source and
 * hold the outcome against the same slice of the pattern. The last two drive a byte reader over a
 * file: one in step with a reader over the same bytes in memory, one over a file cut after it was
 * opened.
 */
#include "platform/ByteSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/BinaryFile.h"
#include "platform/BufferedCopy.h"
#include "platform/ByteReader.h"
#include "platform/Utf8.h"
#include "tests/support/Patterns.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Returns null when the file does not open. The reader tests assert on that before use; the source
// tests pass the result straight on.
std::shared_ptr<CBinaryFile> OpenShared(const fs::path& path) {
    auto file = std::make_shared<CBinaryFile>();
    if (!file->OpenForRead(Utf8ToUtf16(path.string()))) return nullptr;
    return file;
}

// What CopyTo puts into a fresh file, behind a few bytes already written.
std::string CopiedBehindAHeader(const TempFolder& folder, const CByteSource& source) {
    const fs::path target = folder.Path() / "target.bin";
    CBinaryFile out;
    // EXPECT and not ASSERT: gtest's fatal assertions can only return from a void function.
    EXPECT_TRUE(out.CreateForWrite(Utf8ToUtf16(target.string())));
    // These four bytes show that CopyTo adds at the writer's current position instead of starting
    // the file over.
    out.Write("head", 4);
    source.CopyTo(out);
    // The target's bytes appear under its name only at Close, so reading it back has to wait until
    // here.
    out.Close();
    const std::string written = ReadFileBytes(target);
    EXPECT_EQ(written.substr(0, 4), "head");
    // For an empty source the file holds just the header, and substr(4) of four characters is the
    // empty string.
    return written.substr(4);
}

// Whole files and stretches of them, around the copy buffer's size.
TEST(ByteSourceTest, CopiesExactlyItsBytesFromFileToFile) {
    struct Case {
        const char* what;
        std::size_t fileSize;
        std::uint64_t offset;
        std::uint64_t size;
        bool wholeFile;
    };
    // The middle stretch ends at 1001 + 250000 = 251001 of 300000, so bytes lie unused on both
    // sides of it. The last one ends at 2 * kCopyChunkBytes + 22, which keeps its start and its
    // end off the multiples of the buffer size.
    const Case cases[] = {
        {"empty file", 0, 0, 0, true},
        {"one byte", 1, 0, 1, true},
        {"a buffer and three", kCopyChunkBytes + 3, 0, kCopyChunkBytes + 3, true},
        {"a stretch in the middle", 300000, 1001, 250000, false},
        {"a stretch across buffers", 3 * kCopyChunkBytes, 17, 2 * kCopyChunkBytes + 5, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const Bytes content = Pattern(c.fileSize, 5);
        WriteFileBytes(folder.Path() / "source.bin", AsString(content));
        const CByteSource source = CByteSource::OfFile(OpenShared(folder.Path() / "source.bin"), c.offset, c.size,
                                                       c.wholeFile);
        const std::string expected = AsString(content).substr(c.offset, c.size);
        EXPECT_EQ(CopiedBehindAHeader(folder, source), expected) << c.what;
        // The same source is read three times over one shared file, so no pass may depend on the
        // file position the pass before it left behind.
        EXPECT_EQ(AsString(source.ReadAll()), expected) << c.what;
        EXPECT_NO_THROW(source.ReadThrough()) << c.what;
    }
}

TEST(ByteSourceTest, BytesInMemoryCopyAndCompareLikeAFile) {
    TempFolder folder;
    const Bytes content = Pattern(5000, 3);
    WriteFileBytes(folder.Path() / "source.bin", AsString(content));
    const CByteSource inMemory = CByteSource::OfBytes(content);
    const CByteSource inFile = CByteSource::OfFile(OpenShared(folder.Path() / "source.bin"), 0, 5000, true);
    EXPECT_EQ(CopiedBehindAHeader(folder, inMemory), AsString(content));
    EXPECT_TRUE(CompareByteSources(inMemory, inFile).same);
    // HeldBytes counts what the source keeps in memory: all 5000 bytes here, and none for the
    // source that only refers to a file.
    EXPECT_EQ(inMemory.HeldBytes(), 5000u);
    EXPECT_EQ(inFile.HeldBytes(), 0u);
}

// Windows lets no other program write to a file held open for reading: only
// elsewhere can its size change under the copy.
#ifdef _WIN32
#define SKIP_WHERE_OPEN_FILES_CANNOT_CHANGE() GTEST_SKIP() << "files held open cannot be changed on Windows"
#else
#define SKIP_WHERE_OPEN_FILES_CANNOT_CHANGE() (void)0
#endif

// A file another program changes after it was opened is never copied padded or cut.
TEST(ByteSourceTest, AFileThatChangedSizeSinceItWasOpenedIsAChange) {
    // GTEST_SKIP returns from the function it stands in, so this has to be a macro expanded in the
    // test body; in a helper function it would leave only the helper.
    SKIP_WHERE_OPEN_FILES_CANNOT_CHANGE();
    struct Case {
        const char* what;
        std::uintmax_t newSize;  // of the 4000-byte file
        bool wholeFile;
        bool changed;
    };
    // A whole-file source covers all 4000 bytes, so one byte more or less is a change. A stretch
    // covers the first 3500: growing to 5000 leaves it intact, while shrinking to 3000 takes its
    // last 500 bytes.
    const Case cases[] = {
        {"grown, whole file", 4001, true, true},        {"shrunk, whole file", 3999, true, true},
        {"emptied, whole file", 0, true, true},         {"grown, a stretch of it", 5000, false, false},
        {"shrunk into the stretch", 3000, false, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const fs::path path = folder.Path() / "source.bin";
        WriteFileBytes(path, AsString(Pattern(4000, 1)));
        const std::uint64_t size = c.wholeFile ? 4000 : 3500;
        const CByteSource source = CByteSource::OfFile(OpenShared(path), 0, size, c.wholeFile);
        // The resize has to fall between opening and copying, since only then do the size given to
        // the source and the size on the disk disagree.
        fs::resize_file(path, c.newSize);
        const fs::path target = folder.Path() / "target.bin";
        CBinaryFile out;
        ASSERT_TRUE(out.CreateForWrite(Utf8ToUtf16(target.string())));
        bool copyChanged = false;
        try {
            source.CopyTo(out);
        } catch (const CByteSourceChanged& change) {
            copyChanged = true;
            // The error names the file that was being read, not the target.
            EXPECT_EQ(change.Path(), Utf8ToUtf16(path.string())) << c.what;
        }
        // Abort, because after a change the target may hold only part of the copy, and its
        // contents do not matter here.
        out.Abort();
        bool readChanged = false;
        try {
            // ReadThrough has no target, yet must notice the same changes as CopyTo.
            source.ReadThrough();
        } catch (const CByteSourceChanged&) {
            readChanged = true;
        }
        EXPECT_EQ(copyChanged, c.changed) << c.what;
        EXPECT_EQ(readChanged, c.changed) << c.what;
    }
}

TEST(ByteSourceTest, ComparisonFindsTheFirstDifferenceBeyondTheBuffers) {
    struct Case {
        const char* what;
        std::size_t leftSize;
        std::size_t rightSize;
        std::size_t flipped;  // byte of the right side changed; npos: none
        bool same;
        // Stays 0 when both sides are equal, so it means something only together with same. Where
        // one side is a prefix of the other, it is the shorter length.
        std::uint64_t firstDifference;
    };
    constexpr std::size_t kNone = std::string::npos;
    const Case cases[] = {
        {"equal", 700000, 700000, kNone, true, 0},
        {"differs far in", 700000, 700000, 600001, false, 600001},
        {"differs at the first byte", 10, 10, 0, false, 0},
        {"one a prefix of the other", 700000, 500000, kNone, false, 500000},
        {"both empty", 0, 0, kNone, true, 0},
    };
    for (const Case& c : cases) {
        // Both sides get the same second argument, so that the 500000-byte side matches the start
        // of the 700000-byte one.
        const Bytes left = Pattern(c.leftSize, 2);
        Bytes right = Pattern(c.rightSize, 2);
        // Flipping one bit makes the byte differ whatever value the pattern gave it.
        if (c.flipped != kNone) right[c.flipped] ^= 0x40;
        const ByteComparison result = CompareByteSources(CByteSource::OfBytes(left), CByteSource::OfBytes(right));
        EXPECT_EQ(result.same, c.same) << c.what;
        EXPECT_EQ(result.firstDifference, c.firstDifference) << c.what;
    }
}

// From a file the reader gives the same fields as from memory, across its
// window's edges, and leaves skipped and taken stretches on the disk.
TEST(ByteReaderFileTest, ReadsTheSameFieldsAsFromMemory) {
    // The layout is 20000 numbers (80000 bytes), a count of 200000 with its bytes, 100000 bytes to
    // skip, a marker number and 70000 bytes to take: 450008 bytes in all. The reads below must
    // follow this order.
    Bytes content;
    auto put32 = [&](std::uint32_t v) {
        // Low byte first, the order the reader expects: 0xDEADBEEF goes in as EF BE AD DE.
        for (int s = 0; s < 32; s += 8) content.push_back(static_cast<std::uint8_t>(v >> s));
    };
    const Bytes big = Pattern(200000, 4);  // larger than the window
    // The product wraps at 32 bits. The factor is odd, so all 20000 values differ and a repeated
    // or skipped field shows up at once.
    for (std::uint32_t i = 0; i < 20000; ++i) put32(i * 2654435761u);
    put32(static_cast<std::uint32_t>(big.size()));
    content.insert(content.end(), big.begin(), big.end());
    const Bytes skipped = Pattern(100000, 6);
    content.insert(content.end(), skipped.begin(), skipped.end());
    put32(0xDEADBEEF);
    const Bytes kept = Pattern(70000, 8);
    content.insert(content.end(), kept.begin(), kept.end());

    TempFolder folder;
    WriteFileBytes(folder.Path() / "fields.bin", AsString(content));
    auto file = OpenShared(folder.Path() / "fields.bin");
    ASSERT_TRUE(file);
    CByteReader fromFile(file, content.size());
    CByteReader fromMemory(content.data(), content.size());
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(fromFile.ReadUInt32("n"), fromMemory.ReadUInt32("n")) << i;
    const CByteReader::CountedBytes a = fromFile.ReadCounted(1, "big");
    // Copied at once, so that the comparison does not depend on how long the reader's pointer
    // stays good.
    const Bytes fileBig(a.data, a.data + a.size);
    const CByteReader::CountedBytes b = fromMemory.ReadCounted(1, "big");
    EXPECT_EQ(fileBig, Bytes(b.data, b.data + b.size));
    EXPECT_EQ(fileBig, big);
    // From here on only the file reader moves; its results are held against the known content.
    fromFile.Skip(skipped.size(), "skipped");
    EXPECT_EQ(fromFile.ReadUInt32("after the skip"), 0xDEADBEEFu);
    // TakeSource moves the reader past the 70000 bytes as well, which is why nothing remains
    // afterwards.
    const CByteSource source = fromFile.TakeSource(kept.size(), "kept");
    EXPECT_EQ(source.Path(), file->Path());
    EXPECT_EQ(source.ReadAll(), kept);
    EXPECT_EQ(fromFile.Remaining(), 0u);
    EXPECT_THROW(fromFile.ReadUInt8("past the end"), CDamagedData);
}

TEST(ByteReaderFileTest, AFileCutShortAfterItWasOpenedIsDamage) {
    SKIP_WHERE_OPEN_FILES_CANNOT_CHANGE();
    TempFolder folder;
    const fs::path path = folder.Path() / "cut.bin";
    WriteFileBytes(path, AsString(Pattern(100000, 1)));
    auto file = OpenShared(path);
    ASSERT_TRUE(file);
    // The reader is told 100000 bytes, so taking 100 is within its bounds and only the read itself
    // can meet the early end. It must not have read ahead before the file is cut.
    CByteReader reader(file, 100000);
    fs::resize_file(path, 10);
    try {
        reader.Take(100, "field");
        ADD_FAILURE() << "no damage reported";
    } catch (const CDamagedData& e) {
        EXPECT_NE(std::string(e.what()).find("field: the file ended at offset 10"), std::string::npos) << e.what();
    }
}

}  // namespace
