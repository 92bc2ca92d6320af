/*
 * Checks the day file writer: the file's name, its exact bytes, replacement of an older file and
 * what remains after a failure. The fixture writes an entry into a temporary day folder through
 * WriteDayFile and returns the bytes, which are compared with hand-built ones or passed to the
 * test decoder. That decoder is itself tested here against damaged input, since other tests rely
 * on its verdict. The name tests also check that DayOfBackupDayFileName reverses
 * BackupDayFilePath. The write failure test runs in a child process under a file size limit.
 */
#include "backup/BackupDayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "backup/Blowfish.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "tests/backup/ArchiveTestBytes.h"
#include "tests/support/BackupDecoder.h"
#include "tests/support/CalendarFields.h"
#include "tests/support/TempFolder.h"
#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#include "tests/support/Keys.h"
#endif

namespace {

namespace fs = std::filesystem;

class BackupDayFileTest : public ::testing::Test {
protected:
    // Writes the entry under the fixture's day and returns the file's raw bytes. A failed write is
    // recorded as a test failure, but the read is still attempted.
    std::string WriteAndRead(const CDiaryEntry& entry) {
        FileFailure failure;
        EXPECT_EQ(WriteDayFile(entry, m_dayFolder, m_day, kBackupKey, &failure), DayWriteResult::Written)
            << failure.Text();
        return ReadFileBytes(DayFileOnDisk());
    }

    // Spells out the folder and file name, so a change to kDayFolderName or to the name format
    // makes the tests fail.
    fs::path DayFileOnDisk() const { return m_folder.Path() / "Diary1" / "20080121.dat"; }

    // Must be declared before m_dayFolder, whose initializer uses it; members are initialized in
    // order of declaration.
    TempFolder m_folder;
    // SubfolderText also creates the folder, which WriteDayFile does not do itself.
    std::u16string m_dayFolder = m_folder.SubfolderText(kDayFolderName);
    VariantDate m_day = VariantDate::FromDay(2008, 1, 21);
};

TEST(BackupDayFilePath, FolderThenEightDigitsOfTheDay) {
    struct Case {
        VariantDate day;
        std::u16string name;
    };
    // The fields are padded with zeros to widths 4, 2 and 2, so year 100 becomes 0100. In an
    // invalid date each field is -1: the sign counts towards the width, which gives -001, -1 and
    // -1.
    const Case cases[] = {
        {VariantDate::FromDay(2008, 1, 21), u"20080121.dat"},
        {VariantDate::FromDay(1999, 12, 5), u"19991205.dat"},
        {VariantDate::FromDay(100, 1, 1), u"01000101.dat"},
        {InvalidDate(), u"-001-1-1.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(BackupDayFilePath(u"out/Diary1/", c.day)), Utf16ToUtf8(u"out/Diary1/" + c.name));
}

TEST(BackupDayFileName, ReadsBackTheDayOfEachNameTheWriterGives) {
    for (const VariantDate& day : {VariantDate::FromDay(2008, 1, 21), VariantDate::FromDay(100, 1, 1),
                                   VariantDate::FromDay(2024, 2, 29), VariantDate::FromDay(9999, 12, 31)}) {
        // With an empty folder the path is just the file name, the form DayOfBackupDayFileName
        // expects.
        const std::u16string name = BackupDayFilePath(u"", day);
        const std::optional<VariantDate> read = DayOfBackupDayFileName(name);
        ASSERT_TRUE(read.has_value()) << Utf16ToUtf8(name);
        EXPECT_EQ(read->Year(), day.Year()) << Utf16ToUtf8(name);
        EXPECT_EQ(read->Month(), day.Month()) << Utf16ToUtf8(name);
        EXPECT_EQ(read->Day(), day.Day()) << Utf16ToUtf8(name);
    }
}

TEST(BackupDayFileName, OtherNamesStandForNoDay) {
    for (const std::u16string name :
         {u"2008012.dat", u"200801211.dat", u"20080121.txt", u"20080121.DAT", u"20080121_dat", u"2008O121.dat",
          u"-001-1-1.dat", u"20080230.dat", u"20081321.dat", u"20080100.dat", u"2008\uFF10121.dat", u""})
        EXPECT_FALSE(DayOfBackupDayFileName(name).has_value()) << Utf16ToUtf8(name);
}

TEST_F(BackupDayFileTest, EmptyEntryIsTheMinimalFile) {
    const CDiaryEntry entry;
    const std::string content = WriteAndRead(entry);

    // Eight zero bytes encrypted under the backup key.
    const std::string key = "plumvesterhok";
    // The expected block is made with the cipher itself, not with EncryptBody, so a mistake in the
    // body code cannot appear on both sides of the comparison.
    const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    // Encrypts in place: left and right hold the ciphertext halves afterwards, and each is
    // expected in the file in little-endian order.
    cipher.EncryptBlock(left, right);

    // 4 bytes of leading integer, 4 of empty title, 20 of marks, 4 of cipher length, 8 of
    // ciphertext and 4 of extra count make 44; ten empty slots of 10 bytes bring it to 144.
    std::string expected = ByteString({0x64, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00}) + std::string(20, '\0') +
                           ByteString({0x08, 0, 0, 0}) + Int32Le(static_cast<std::int32_t>(left)) +
                           Int32Le(static_cast<std::int32_t>(right)) + ByteString({0, 0, 0, 0});
    // An empty slot is an empty note of 4 bytes, a 2-byte data count of zero and an empty name of
    // 4 bytes.
    for (int slot = 0; slot < 10; ++slot)
        expected += ByteString({0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00});
    ASSERT_EQ(expected.size(), 144u);
    EXPECT_EQ(content, expected);
}

// Covers what the minimal file leaves out: extra strings, a line feed and a surrogate pair in the
// body, a named slot without data, and data on both sides of the 2-byte count's limit.
TEST_F(BackupDayFileTest, FilledEntryReadsBackItemByItem) {
    CDiaryEntry entry;
    entry.m_strTitle = u"雨のち晴れ";
    const std::int32_t marks[5] = {28, 27, 26, 29, 25};
    std::copy(std::begin(marks), std::end(marks), entry.m_nMark);
    entry.m_strBody = u"今日は\n散歩した。\U0001F338";
    entry.m_astrExtra = {u"one", u"二"};
    entry.m_strAttachNote[0] = u"空のファイル";
    entry.m_strAttachName[0] = u"empty.txt";
    entry.m_strAttachNote[3] = u"写真";
    entry.m_srcAttachData[3] = CByteSource::OfBytes(PatternArray(300));
    entry.m_strAttachName[3] = u"photo.jpg";
    entry.m_strAttachNote[9] = u"大きい";
    entry.m_srcAttachData[9] = CByteSource::OfBytes(PatternArray(70000));
    entry.m_strAttachName[9] = u"big.bin";

    const DecodedDay day = DecodeBackupDayFile(WriteAndRead(entry));
    EXPECT_EQ(day.version, 100);
    EXPECT_EQ(day.title, entry.m_strTitle);
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(day.marks), std::end(day.marks)),
              std::vector<std::int32_t>(std::begin(marks), std::end(marks)));
    EXPECT_EQ(day.body, entry.m_strBody);
    EXPECT_EQ(day.extra, entry.m_astrExtra);
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        EXPECT_EQ(day.slots[slot].note, entry.m_strAttachNote[slot]) << "slot " << slot;
        EXPECT_EQ(day.slots[slot].data, entry.m_srcAttachData[slot].ReadAll()) << "slot " << slot;
        EXPECT_EQ(day.slots[slot].name, entry.m_strAttachName[slot]) << "slot " << slot;
    }
}

TEST_F(BackupDayFileTest, FixedOffsetsOfMarksAndFirstAttachment) {
    CDiaryEntry entry;
    const std::int32_t marks[5] = {28, 27, 26, 29, 25};
    std::copy(std::begin(marks), std::end(marks), entry.m_nMark);
    // 65535 is the smallest size that needs the long count, because 0xFFFF in the 2-byte count is
    // the sign that a 4-byte count follows.
    entry.m_srcAttachData[0] = CByteSource::OfBytes(PatternArray(65535));

    const std::string content = WriteAndRead(entry);
    // Empty title: the marks follow at 8; the body block takes 12 bytes, the
    // extra count 4 and the empty note 4, so slot 0's data starts at 48.
    ASSERT_GE(content.size(), 54u);
    EXPECT_EQ(content.substr(8, 20), Int32Le(28) + Int32Le(27) + Int32Le(26) + Int32Le(29) + Int32Le(25));
    EXPECT_EQ(content.substr(44, 4), ByteString({0xFF, 0xFE, 0xFF, 0x00}));
    // The first two bytes are that sign, the next four are 65535 in little-endian order, so the
    // data itself begins at 54.
    EXPECT_EQ(content.substr(48, 6), ByteString({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(content.substr(54, 65535), PatternBytes(65535));
}

TEST_F(BackupDayFileTest, ExistingFileIsReplaced) {
    // The old file is longer than the new one: if it were overwritten without being cut, the size
    // would stay 1000 instead of 144.
    WriteFileBytes(DayFileOnDisk(), std::string(1000, 'x'));
    const CDiaryEntry entry;
    EXPECT_EQ(WriteAndRead(entry).size(), 144u);
}

TEST_F(BackupDayFileTest, DecoderRefusesDamagedFiles) {
    const CDiaryEntry entry;
    const std::string good = WriteAndRead(entry);
    // If the unaltered file did not decode, the exceptions expected below would prove nothing.
    ASSERT_NO_THROW(DecodeBackupDayFile(good));

    // Replaces bytes without changing the length. In the minimal file the title marker is at 4,
    // the cipher length at 28 and the extra count at 40.
    const auto with = [&](std::size_t at, const std::string& bytes) {
        return good.substr(0, at) + bytes + good.substr(at + bytes.size());
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 1)},
        {"trailing byte", good + '\0'},
        {"leading integer", with(0, Int32Le(101))},
        {"title marker", with(4, ByteString({0xFF, 0xFF}))},
        {"ciphertext length not whole blocks", with(28, Int32Le(7))},
        {"ciphertext length zero", with(28, Int32Le(0))},
        {"negative extra count", with(40, Int32Le(-1))},
    };
    for (const Case& c : cases) EXPECT_THROW(DecodeBackupDayFile(c.bytes), DecodeError) << c.name;
}

TEST(BackupDayFileFailure, AMissingFolderWritesNothingAndSaysWhere) {
    TempFolder folder;
    // Only the path is composed here; the folder is deliberately not created.
    const std::u16string dayFolder = folder.FolderText() + kDayFolderName + kPathSeparator;
    const CDiaryEntry entry;
    FileFailure failure;

    EXPECT_EQ(WriteDayFile(entry, dayFolder, VariantDate::FromDay(2008, 1, 21), kBackupKey, &failure),
              DayWriteResult::NotWritten);
    // The failure names the missing folder, not the day file that would have gone into it.
    EXPECT_EQ(failure.path, dayFolder);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A full disk is made with a per-process file size limit, which only POSIX has.
#ifndef _WIN32
TEST(BackupDayFileFailure, AWriteFailureSaysWhyAndRemovesTheFile) {
    struct Case {
        const char* name;
        rlim_t sizeLimit;
        std::size_t attachment;
    };
    // The empty entry takes 144 bytes, little enough to stay buffered until the final flush, where
    // the limit of 50 stops it. The 20000-byte attachment runs into the limit of 5000 while items
    // are still being written.
    const Case cases[] = {
        {"fails in the final flush", 50, 0},
        {"fails while the items are written", 5000, 20000},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::u16string dayFolder = folder.SubfolderText(kDayFolderName);
        CDiaryEntry entry;
        entry.m_srcAttachData[0] = CByteSource::OfBytes(PatternArray(c.attachment));

        // The limit holds for a whole process, so it is set in a child to leave the other tests
        // unaffected. The returned text reaches the parent as child.output.
        const ChildResult child = RunInChild([&]() -> std::string {
            LimitFileSizeInThisProcess(c.sizeLimit);
            FileFailure failure;
            const bool written = WriteDayFile(entry, dayFolder, VariantDate::FromDay(2008, 1, 21), kBackupKey,
                                              &failure) == DayWriteResult::Written;
            std::string report = written ? "written" : "failed";
            return report + "\n" + failure.what + " " + Utf16ToUtf8(failure.path);
        });

        // Exceeding a POSIX file size limit raises SIGXFSZ, which ends a process by default, so a
        // normal exit is checked before the output.
        ASSERT_TRUE(child.exitedNormally) << c.name;
        EXPECT_EQ(child.exitCode, 0) << c.name << ": " << child.output;
        const std::string expected = "failed\ncannot be written " + Utf16ToUtf8(dayFolder + u"20080121.dat");
        EXPECT_EQ(child.output, expected) << c.name;
        // Neither the day's name nor its temporary is left behind.
        EXPECT_TRUE(fs::is_empty(folder.Path() / "Diary1")) << c.name;
    }
}
#endif

}  // namespace
