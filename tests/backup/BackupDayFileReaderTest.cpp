/*
 * Checks reading one diary day back from its backup file: a full round trip, what is reported for
 * absent or damaged files, and the inverse of the body encryption. The fixture has WriteDayFile
 * produce a real file and keeps its bytes in m_bytes; the tests then read that file or parse
 * altered copies of the bytes. ParseBackupDayFile throws CArchiveDamage, ReadBackupDayFile turns
 * that into a result with a FileFailure, and ReadBackupDay gives a DayAccount. The body test needs
 * no fixture and calls DecryptBody directly.
 */
#include "backup/BackupDayFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "backup/BackupDayFile.h"
#include "backup/BodyCipher.h"
#include "platform/Utf8.h"
#include "tests/backup/ArchiveTestBytes.h"
#include "tests/support/BackupDecoder.h"
#include "tests/support/Keys.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets the same content on each call, so a test builds its expected entry by calling this again.
// Slot 1 gets a note, data and a name, slot 9 a note and a name without data; the other slots and
// m_astrExtra stay as constructed. Changing the title's length moves the fixed offsets used by the
// damage tests.
void Fill(CDiaryEntry& entry) {
    entry.m_strTitle = u"初詣～神社へ";
    const std::int32_t marks[5] = {28, 27, 26, 29, 25};
    std::copy(marks, marks + 5, entry.m_nMark);
    entry.m_strBody = u"晴A\U0001F600L" + PatternText(300);  // a pair of surrogates and a long tail
    entry.m_strAttachNote[1] = u"鳥居";
    // 70000 is above 65535, so the size does not fit the 2-byte count and the longer form of the
    // count is exercised.
    entry.m_srcAttachData[1] = CByteSource::OfBytes(PatternArray(70000));
    entry.m_strAttachName[1] = u"写真.jpg";
    entry.m_strAttachNote[9] = u"空";
    entry.m_strAttachName[9] = u"empty.bin";
}

class BackupDayFileReaderTest : public ::testing::Test {
protected:
    BackupDayFileReaderTest() {
        CDiaryEntry entry;
        Fill(entry);
        // gtest's fatal assertions cannot be used in a constructor, so a failed write is recorded
        // here and the test body still runs.
        EXPECT_EQ(WriteDayFile(entry, m_folder.FolderText(), m_day, kBackupKey), DayWriteResult::Written);
        m_bytes = ReadFileBytes(m_folder.Path() / "20080121.dat");
    }

    // Parses the bytes, expecting damage of the given kind; returns its reason.
    std::string Damage(const std::string& bytes, ArchiveDamage expected) {
        CDiaryEntry entry;
        try {
            ParseBackupDayFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), kBackupKey, entry);
        } catch (const CArchiveDamage& damage) {
            EXPECT_EQ(damage.Kind(), expected) << damage.what();
            return damage.what();
        }
        // Reached only when parsing returned normally. The non-fatal macro is needed because this
        // function returns a value.
        ADD_FAILURE() << "accepted";
        return {};
    }

    TempFolder m_folder;
    VariantDate m_day = VariantDate::FromDay(2008, 1, 21);
    std::string m_bytes;
};

TEST_F(BackupDayFileReaderTest, ReadsBackWhatTheWriterWroteAndAgreesWithTheTestDecoder) {
    CDiaryEntry expected;
    Fill(expected);
    CDiaryEntry entry;
    FileFailure failure;
    ASSERT_EQ(ReadBackupDayFile(m_folder.FolderText() + u"20080121.dat", kBackupKey, entry, failure),
              BackupReadResult::Read)
        << failure.Text();
    EXPECT_EQ(entry.m_strTitle, expected.m_strTitle);
    for (int i = 0; i < kMarkCount; ++i) EXPECT_EQ(entry.m_nMark[i], expected.m_nMark[i]) << i;
    EXPECT_EQ(entry.m_strBody, expected.m_strBody);
    EXPECT_TRUE(entry.m_astrExtra.empty());
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        EXPECT_EQ(entry.m_strAttachNote[slot], expected.m_strAttachNote[slot]) << slot;
        EXPECT_EQ(entry.m_srcAttachData[slot].ReadAll(), expected.m_srcAttachData[slot].ReadAll()) << slot;
        EXPECT_EQ(entry.m_strAttachName[slot], expected.m_strAttachName[slot]) << slot;
    }

    // The decoder works on the bytes the fixture captured, while entry came in through the file's
    // path, so two separate decodings of one file are compared.
    const DecodedDay decoded = DecodeBackupDayFile(m_bytes, kBackupKey);
    EXPECT_EQ(decoded.title, entry.m_strTitle);
    EXPECT_EQ(decoded.body, entry.m_strBody);
    EXPECT_EQ(decoded.slots[1].data, entry.m_srcAttachData[1].ReadAll());
}

// The fixture writes only the day file of the 21st into a fresh folder, so the name for the 22nd
// is absent.
TEST_F(BackupDayFileReaderTest, NoFileIsNotOpened) {
    CDiaryEntry entry;
    FileFailure failure;
    EXPECT_EQ(ReadBackupDayFile(m_folder.FolderText() + u"20080122.dat", kBackupKey, entry, failure),
              BackupReadResult::NotOpened);
}

TEST_F(BackupDayFileReaderTest, FailuresNameTheFileAndWhereItIsDamaged) {
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;  // nothing written when empty
        BackupReadResult result;
        const char* failureWhat;
        std::string where;
    };
    // In the last case six bytes remain, offsets 0 to 5. The leading integer takes 0 to 3 and the
    // title's first marker byte is at 4, so the 2-byte field at 5 finds a single byte.
    const Case cases[] = {
        {"no file", "20080122.dat", "", BackupReadResult::NotOpened, "not found", ""},
        {"a wrong leading integer", "20080123.dat", Int32Le(101) + m_bytes.substr(4), BackupReadResult::Damaged,
         "damaged", "leading integer is 101, not 100"},
        {"cut inside the title's marker", "20080124.dat", m_bytes.substr(0, 6), BackupReadResult::Damaged, "damaged",
         "title: file ends inside a 2-byte field at offset 5 (1 byte left)"},
    };
    for (const Case& c : cases) {
        const std::u16string path = m_folder.FolderText() + Utf8ToUtf16(c.name);
        if (!c.bytes.empty()) WriteFileBytes(m_folder.Path() / c.name, c.bytes);
        CDiaryEntry entry;
        FileFailure failure;
        EXPECT_EQ(ReadBackupDayFile(path, kBackupKey, entry, failure), c.result) << c.what;
        EXPECT_EQ(Utf16ToUtf8(failure.path), Utf16ToUtf8(path)) << c.what;
        EXPECT_EQ(failure.what, c.failureWhat) << c.what;
        EXPECT_EQ(failure.where, c.where) << c.what;
        EXPECT_EQ(failure.osReason, "") << c.what;
    }
}

TEST_F(BackupDayFileReaderTest, ADayIsAccountedForAsARunAccountsForIt) {
    CDiaryEntry entry;
    const DayAccount read = ReadBackupDay(m_folder.FolderText(), m_day, kBackupKey, entry);
    ASSERT_EQ(read.outcome, DayOutcome::Converted) << read.failure.Text();
    EXPECT_EQ(read.day.m_dValue, m_day.m_dValue);
    // The day file's layout has no date field, so the entry's date has to come from the day that
    // was asked for.
    EXPECT_EQ(entry.m_date.m_dValue, m_day.m_dValue);
    EXPECT_EQ(entry.m_strTitle, u"初詣～神社へ");
    // Every named slot, its bytes a stretch of the file that is still to be read.
    ASSERT_EQ(read.attachments.size(), 2u);
    EXPECT_EQ(read.attachments[0].slot, 1);
    EXPECT_EQ(read.attachments[0].name, u"写真.jpg");
    EXPECT_EQ(read.attachments[0].outcome, AttachmentOutcome::Attached);
    EXPECT_EQ(read.attachments[0].size, 70000u);
    EXPECT_EQ(entry.m_srcAttachData[1].ReadAll(), PatternArray(70000));
    // A slot with a name but no data still counts as an attachment, with size 0.
    EXPECT_EQ(read.attachments[1].slot, 9);
    EXPECT_EQ(read.attachments[1].size, 0u);

    struct Case {
        const char* what;
        VariantDate day;
        std::string bytes;  // nothing written when empty
        bool folder;        // a folder under the day file's name
        DayOutcome outcome;
        const char* failureWhat;
        bool where;  // the failure says where the file is damaged
    };
    // Cutting three bytes off the end damages only the name in slot 9. Slot 1 is still whole, yet
    // the account must list no attachments. A folder under the day's name counts as no day file,
    // but with its own failure text.
    const Case cases[] = {
        {"no file", VariantDate::FromDay(2008, 1, 22), "", false, DayOutcome::NoDayFile, "not found", false},
        {"a file cut short", VariantDate::FromDay(2008, 1, 23), m_bytes.substr(0, m_bytes.size() - 3), false,
         DayOutcome::Damaged, "damaged", true},
        {"a folder under the name", VariantDate::FromDay(2008, 1, 24), "", true, DayOutcome::NoDayFile,
         "cannot be opened", false},
    };
    for (const Case& c : cases) {
        const std::u16string path = BackupDayFilePath(m_folder.FolderText(), c.day);
        if (!c.bytes.empty()) WriteFileBytes(std::filesystem::path(Utf16ToUtf8(path)), c.bytes);
        if (c.folder) std::filesystem::create_directory(Utf16ToUtf8(path));
        CDiaryEntry day;
        const DayAccount account = ReadBackupDay(m_folder.FolderText(), c.day, kBackupKey, day);
        EXPECT_EQ(account.outcome, c.outcome) << c.what << ": " << account.failure.Text();
        EXPECT_EQ(account.day.m_dValue, c.day.m_dValue) << c.what;
        EXPECT_EQ(Utf16ToUtf8(account.failure.path), Utf16ToUtf8(path)) << c.what;
        EXPECT_EQ(account.failure.what, c.failureWhat) << c.what;
        EXPECT_EQ(!account.failure.where.empty(), c.where) << c.what;
        EXPECT_TRUE(account.attachments.empty()) << c.what;
    }
}

TEST_F(BackupDayFileReaderTest, EveryShorterFileIsRejected) {
    // Sizes 0 to 199 are tried one by one, which covers the leading integer, title, marks, body
    // length and the start of the ciphertext. From 200 on the step is 997, to keep the number of
    // parses low over some 70000 bytes. The buffer still holds the bytes beyond size, so the
    // parser has to go by size alone.
    for (std::size_t size = 0; size < m_bytes.size(); size += (size < 200 ? 1 : 997)) {
        CDiaryEntry entry;
        EXPECT_THROW(ParseBackupDayFile(reinterpret_cast<const std::uint8_t*>(m_bytes.data()), size, kBackupKey, entry),
                     CArchiveDamage)
            << size;
    }
}

TEST_F(BackupDayFileReaderTest, EachKindOfDamageIsNamed) {
    // Offsets: 100 at 0, title (6 units) at 4, marks at 20, body length at 40.
    auto with = [&](std::size_t offset, const std::string& replacement) {
        // Overwrites as many bytes as the replacement has, so the length of the file and the
        // offsets behind the change stay the same.
        std::string bytes = m_bytes;
        bytes.replace(offset, replacement.size(), replacement);
        return bytes;
    };
    EXPECT_NE(Damage(with(0, Int32Le(101)), ArchiveDamage::BadLeadingValue).find("101, not 100"), std::string::npos);
    EXPECT_NE(Damage(with(4, ByteString({0xFF, 0xFF})), ArchiveDamage::BadMarker).find("title"), std::string::npos);
    // 612 is 76 blocks of 8 bytes and 4 bytes over, so it is refused as a length before the end of
    // the file matters.
    EXPECT_NE(Damage(with(40, Int32Le(612)), ArchiveDamage::BadCipherLength).find("612 at offset 40"),
              std::string::npos);
    // 0 and -8 are both multiples of 8, so these two cases show that the length must also be
    // positive.
    Damage(with(40, Int32Le(0)), ArchiveDamage::BadCipherLength);
    Damage(with(40, Int32Le(-8)), ArchiveDamage::BadCipherLength);
    // 0x7FFFFFF8 is positive and a multiple of 8, so it passes as a length and is refused for
    // reaching past the end of the file.
    Damage(with(40, Int32Le(0x7FFFFFF8)), ArchiveDamage::CountPastEnd);
    // The ciphertext starts at 44, right after its 4-byte length at 40, and the extra string count
    // follows it. The assertion below confirms the position before the count is overwritten.
    const std::size_t extraCount = 44 + static_cast<std::size_t>(DecodeBackupDayFile(m_bytes).cipherLength);
    ASSERT_EQ(m_bytes.substr(extraCount, 4), Int32Le(0));
    EXPECT_NE(Damage(with(extraCount, Int32Le(0x10000000)), ArchiveDamage::CountPastEnd).find("extra string count"),
              std::string::npos);
    // A negative count is reported as the same kind of damage as one that is too large.
    Damage(with(extraCount, Int32Le(-1)), ArchiveDamage::CountPastEnd);
    EXPECT_NE(Damage(m_bytes + "x", ArchiveDamage::TrailingBytes).find("1 bytes after the last attachment slot"),
              std::string::npos);
}

TEST(BodyDecryptionTest, InvertsEncryptBodyAndStopsAtTheFirstZeroUnit) {
    TempFolder folder;
    // The bodies take 0, 6, 8, 6 and 2002 bytes, so both a body that exactly fills an 8-byte block
    // and ones that do not are covered. The length 3 is given explicitly because construction from
    // the pointer alone would stop at the embedded zero.
    for (const std::u16string& body : {std::u16string(), std::u16string(u"abc"), std::u16string(u"abcd"),
                                       std::u16string(u"前\0後", 3), PatternText(1001)}) {
        CBinaryFile file;
        ASSERT_TRUE(file.CreateForWrite(folder.FolderText() + u"body.bin"));
        {
            // The inner scope destroys the writer before the file it writes to is closed.
            CArchiveWriter writer(file);
            EncryptBody(writer, body, kBackupKey);
        }
        file.Close();
        const std::string bytes = ReadFileBytes(folder.Path() / "body.bin");
        // EncryptBody writes a 4-byte length first; DecryptBody takes only the ciphertext behind
        // it.
        const auto* cipher = reinterpret_cast<const std::uint8_t*>(bytes.data()) + 4;
        // Without a zero unit find returns npos and substr keeps the whole body; with one, only
        // the text before it is expected back.
        const std::u16string expected = body.substr(0, body.find(u'\0'));
        EXPECT_EQ(DecryptBody(cipher, bytes.size() - 4, kBackupKey), expected);
    }
    // 12 bytes are a block and a half. DecryptBody throws invalid_argument for this and for length
    // 0, not CArchiveDamage, so a caller has to check the length first to report it as damage.
    const std::uint8_t block[12] = {};
    EXPECT_THROW(DecryptBody(block, 12, kBackupKey), std::invalid_argument);
    EXPECT_THROW(DecryptBody(block, 0, kBackupKey), std::invalid_argument);
}

}  // namespace
