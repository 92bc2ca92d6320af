/*
 * Compares what the archive writer produces, byte for byte, with content spelled out independently
 * of it. Most tests go through a fixture that writes items to a file in a temporary folder, notes
 * the file's length just before the writer is closed, and reads the file back; that length shows
 * when the buffer was flushed. The remaining tests cover the writer's end of life, with
 * destruction in place of closing and a flush that fails, and the in-memory form, which must agree
 * with the file once the source contents are put in.
 */
#include "backup/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

#include "platform/BinaryFile.h"
#include "platform/Utf8.h"
#include "tests/backup/ArchiveTestBytes.h"
#include "tests/support/TempFolder.h"
#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#endif

namespace {

namespace fs = std::filesystem;

class ArchiveWriterTest : public ::testing::Test {
protected:
    // Writes the items through a writer and returns the whole file; also
    // records how much had reached the file before CloseWriter.
    std::string Write(const std::function<void(CArchiveWriter&)>& items) {
        CBinaryFile file;
        EXPECT_TRUE(file.CreateForWrite(m_path));
        {
            // The inner scope ends the writer before the file is closed, because a writer still
            // attached to a file may write to it when destroyed.
            CArchiveWriter writer(file);
            items(writer);
            // Has to precede CloseWriter, which sends out the rest of the buffer; afterwards the
            // length would say nothing about buffering.
            m_nOnDiskBeforeClose = file.Length();
            writer.CloseWriter();
        }
        file.Close();
        return ReadFileBytes(PathOnDisk());
    }

    fs::path PathOnDisk() const { return m_folder.Path() / "archive.bin"; }

    // Declared before m_path, whose initializer already needs the folder.
    TempFolder m_folder;
    std::u16string m_path = m_folder.FolderText() + u"archive.bin";
    std::uintmax_t m_nOnDiskBeforeClose = 0;
};

struct PrefixCase {
    std::size_t length;
    std::string header;  // marker and length prefix
};

// Joins the fixture's Write() with gtest's GetParam(), so each length runs as a test of its own.
class ArchiveWideStringPrefix : public ArchiveWriterTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(ArchiveWideStringPrefix, MarkerPrefixThenUtf16LeUnits) {
    const std::u16string text = PatternText(GetParam().length);
    const std::string content = Write([&](CArchiveWriter& writer) { writer.WriteWideString(text); });
    EXPECT_EQ(content, GetParam().header + Utf16Le(text));
}

// A length of 255 cannot stand in one byte, since 0xFF announces the 16-bit form, and 65534 cannot
// stand in two, since 0xFFFE there reads as a marker. The numbers are little-endian: 300 is
// 0x012C, giving 2C 01, and 70000 is 0x11170, giving 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveWideStringPrefix,
    ::testing::Values(PrefixCase {0, ByteString({0xFF, 0xFE, 0xFF, 0x00})},
                      PrefixCase {254, ByteString({0xFF, 0xFE, 0xFF, 0xFE})},
                      PrefixCase {255, ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
                      PrefixCase {300, ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01})},
                      PrefixCase {65533, ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
                      PrefixCase {65534, ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
                      PrefixCase {70000, ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}),
    [](const auto& info) { return "Units" + std::to_string(info.param.length); });

TEST_F(ArchiveWriterTest, WideStringsAsWhole) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    // The prefix counts code units. U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give
    // D83D and its lower ten, 0x200, give DE00, hence a prefix of 2 for one character.
    const Case cases[] = {
        {u"abc", ByteString({0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00})},
        // A character beyond the Basic Multilingual Plane is two code units.
        {u"\U0001F600", ByteString({0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE})},
        {u"日記", ByteString({0xFF, 0xFE, 0xFF, 0x02, 0xE5, 0x65, 0x18, 0x8A})},
    };
    for (const Case& c : cases) {
        const std::string content = Write([&](CArchiveWriter& writer) { writer.WriteWideString(c.text); });
        EXPECT_EQ(content, c.bytes) << "text of " << c.text.size() << " units";
    }
}

TEST_F(ArchiveWriterTest, ByteArrayCountPrefix) {
    struct Case {
        std::size_t count;
        std::string prefix;
    };
    // Unlike a string's length, the count has no one-byte form: even an empty array takes two
    // bytes. From 65535 on, FF FF comes first and four bytes hold the count.
    const Case cases[] = {
        {0, ByteString({0x00, 0x00})},
        {1, ByteString({0x01, 0x00})},
        {65534, ByteString({0xFE, 0xFF})},
        {65535, ByteString({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, ByteString({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        const CByteArray array = PatternArray(c.count);
        const std::string content = Write([&](CArchiveWriter& writer) { writer.WriteByteArray(array); });
        EXPECT_EQ(content, c.prefix + PatternBytes(c.count)) << c.count << " bytes";
    }
}

TEST_F(ArchiveWriterTest, Int32LittleEndianTwosComplement) {
    struct Case {
        std::int32_t value;
        std::string bytes;
    };
    const Case cases[] = {
        {100, ByteString({0x64, 0x00, 0x00, 0x00})},
        {-1, ByteString({0xFF, 0xFF, 0xFF, 0xFF})},
        {0x12345678, ByteString({0x78, 0x56, 0x34, 0x12})},
        {std::numeric_limits<std::int32_t>::min(), ByteString({0x00, 0x00, 0x00, 0x80})},
    };
    for (const Case& c : cases) {
        const std::string content = Write([&](CArchiveWriter& writer) { writer.WriteInt32(c.value); });
        EXPECT_EQ(content, c.bytes) << c.value;
    }
}

// Items for the buffering cases, with their encoding spelled out independently.
struct RawItem {
    // Written with no count or marker, which makes it the means of bringing the buffer to a chosen
    // fill level.
    std::size_t length;
};
struct IntItem {
    std::int32_t value;
};
// The limit exists because Expected() spells just the one-byte and 16-bit prefixes; a longer text
// would get a wrong expectation. The same holds for the 2-byte count of ArrayItem.
struct TextItem {
    std::size_t units;
};  // below 65534 units
struct ArrayItem {
    std::size_t count;
};  // below 65535 bytes
using Item = std::variant<RawItem, IntItem, TextItem, ArrayItem>;

std::string Expected(const Item& item) {
    if (const auto* raw = std::get_if<RawItem>(&item)) return PatternBytes(raw->length);
    if (const auto* number = std::get_if<IntItem>(&item)) return Int32Le(number->value);
    if (const auto* text = std::get_if<TextItem>(&item)) {
        const std::size_t n = text->units;
        // 254 gives the single byte FE; 255 gives FF, then FF 00.
        const std::string prefix = n < 255 ? ByteString({static_cast<int>(n)})
                                           : ByteString({0xFF, static_cast<int>(n & 0xFF), static_cast<int>(n >> 8)});
        return ByteString({0xFF, 0xFE, 0xFF}) + prefix + Utf16Le(PatternText(n));
    }
    const std::size_t n = std::get<ArrayItem>(item).count;
    return ByteString({static_cast<int>(n & 0xFF), static_cast<int>(n >> 8)}) + PatternBytes(n);
}

// The counterpart of Expected(): both take their content from the same patterns, so an item means
// the same bytes on either side.
void Put(CArchiveWriter& writer, const Item& item) {
    if (const auto* raw = std::get_if<RawItem>(&item)) {
        const std::string bytes = PatternBytes(raw->length);
        writer.WriteBytes(bytes.data(), bytes.size());
    } else if (const auto* number = std::get_if<IntItem>(&item)) {
        writer.WriteInt32(number->value);
    } else if (const auto* text = std::get_if<TextItem>(&item)) {
        writer.WriteWideString(PatternText(text->units));
    } else {
        writer.WriteByteArray(PatternArray(std::get<ArrayItem>(item).count));
    }
}

TEST_F(ArchiveWriterTest, BufferingKeepsTheConcatenationOfItems) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::uintmax_t onDiskBeforeClose;
    };
    // The figures follow from a buffer of 4096 bytes that is flushed when room is needed, not when
    // it becomes full: 4092 + 4 fills it and leaves the file empty. An integer is not split, so
    // after 4094 bytes those go out first. For the 10000-byte block, 4 + 6 bytes are waiting; 4086
    // more complete the first buffer, 4096 go out as a second, and 1818 stay, so 8192 are on disk.
    const Case cases[] = {
        {"nothing written", {}, 0},
        {"empty raw block", {RawItem {0}}, 0},
        {"integer filling the buffer exactly", {RawItem {4092}, IntItem {-7}}, 0},
        {"integer that does not fit flushes first", {RawItem {4094}, IntItem {0x01020304}}, 4094},
        {"marker fits, its second piece does not", {RawItem {4095}, TextItem {3}}, 4096},
        {"block of exactly one buffer", {RawItem {4096}}, 0},
        {"block of two buffers goes out whole", {RawItem {8192}}, 8192},
        {"10000-byte block after small items", {IntItem {100}, TextItem {1}, RawItem {10000}}, 8192},
        {"array past the free part", {RawItem {100}, ArrayItem {5000}}, 4096},
        {"long text after an integer", {IntItem {1}, TextItem {5000}}, 8192},
        {"many small items across several buffers",
         {TextItem {200}, IntItem {5}, ArrayItem {300}, TextItem {254}, RawItem {3000}, IntItem {6}, TextItem {255},
          ArrayItem {4000}, IntItem {7}},
         8192},
    };
    for (const Case& c : cases) {
        std::string expected;
        for (const Item& item : c.items) expected += Expected(item);
        const std::string content = Write([&](CArchiveWriter& writer) {
            for (const Item& item : c.items) Put(writer, item);
        });
        EXPECT_EQ(content, expected) << c.name;
        // The content alone would match with any flushing scheme; this length pins down the one in
        // use.
        EXPECT_EQ(m_nOnDiskBeforeClose, c.onDiskBeforeClose) << c.name;
    }
}

TEST_F(ArchiveWriterTest, DestroyingAnAttachedWriterWritesWhatIsBuffered) {
    CBinaryFile file;
    ASSERT_TRUE(file.CreateForWrite(m_path));
    {
        // CloseWriter is left out on purpose of the test: the end of this scope has to write the
        // ten buffered string bytes and the integer while the file is still open.
        CArchiveWriter writer(file);
        writer.WriteInt32(100);
        writer.WriteWideString(u"abc");
    }
    file.Close();
    EXPECT_EQ(ReadFileBytes(PathOnDisk()),
              Int32Le(100) + ByteString({0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}));
}

// A full disk is made with a per-process file size limit, which only POSIX has.
#ifndef _WIN32
TEST_F(ArchiveWriterTest, FailedFlushRaisesAndIsNeverRetried) {
    // The size limit applies to the whole process, so it is set in a child, where it cannot
    // disturb other tests. The returned text comes back as child.output.
    const ChildResult child = RunInChild([&]() -> std::string {
        CBinaryFile file;
        if (!file.CreateForWrite(m_path)) return "cannot create";
        std::string report;
        {
            CArchiveWriter writer(file);
            const std::string bytes = PatternBytes(200);
            writer.WriteBytes(bytes.data(), bytes.size());
            // The 200 bytes are still in the buffer, so the limit first takes effect in
            // CloseWriter, which gets 100 of them into the file before it fails.
            LimitFileSizeInThisProcess(100);
            try {
                writer.CloseWriter();
                report = "no error";
            } catch (const CFileException& error) {
                report = error.Path() == m_path ? "error with path" : "error with another path";
            }
            // With room again, neither a second close nor destruction may write
            // the dropped bytes.
            LiftFileSizeLimitInThisProcess();
            writer.CloseWriter();
        }
        file.Close();
        return report;
    });
    // Without a normal exit the code and output below would mean nothing, so the test stops here.
    ASSERT_TRUE(child.exitedNormally);
    EXPECT_EQ(child.exitCode, 0) << child.output;
    EXPECT_EQ(child.output, "error with path");
    // Exactly the first 100 bytes: more would mean that the second close or the destructor had
    // tried again after the limit was lifted.
    EXPECT_EQ(ReadFileBytes(PathOnDisk()), PatternBytes(100));
}
#endif

TEST_F(ArchiveWriterTest, InMemoryTheSameBytesWithTheSourcesLeftAtTheirPlaces) {
    // A small source, an empty one, and one past the 2-byte count.
    const std::vector<std::size_t> sourceSizes = {5, 0, 70000};
    std::vector<CByteSource> sources;
    for (std::size_t size : sourceSizes) sources.push_back(CByteSource::OfBytes(PatternArray(size)));
    // One list of items serves both writers, so any difference between the results comes from
    // where they write.
    const auto items = [&](CArchiveWriter& writer) {
        writer.WriteInt32(100);
        for (const CByteSource& source : sources) {
            writer.WriteWideString(PatternText(300));
            writer.WriteByteSource(source);
        }
        writer.WriteWideString(u"end");
    };
    const std::string written = Write(items);

    CArchiveWriter memory(16);  // far too small: it grows
    items(memory);
    const ArchiveImage image = memory.TakeImage();
    // Fatal on a mismatch, because the loop below indexes sourcePlaces by source.
    ASSERT_EQ(image.sourcePlaces.size(), sources.size());
    std::string spliced;
    std::size_t from = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // A place is an offset into image.bytes, not into the finished archive, so it needs no
        // correction for contents already inserted. The count prefix lies before the place and is
        // copied with this piece.
        spliced.append(image.bytes.begin() + from, image.bytes.begin() + image.sourcePlaces[i]);
        spliced += PatternBytes(sourceSizes[i]);
        from = image.sourcePlaces[i];
    }
    // The part after the last source, which holds at least the closing "end" string.
    spliced.append(image.bytes.begin() + from, image.bytes.end());
    EXPECT_EQ(spliced, written);
    // 5 + 0 + 70000 = 70005: the image must be short by exactly the source contents, which shows
    // that they were not copied into it.
    EXPECT_EQ(image.bytes.size() + 70005, written.size());
}

}  // namespace
