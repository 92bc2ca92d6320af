/*
 * Checks CheckBackupRecord, which returns a list of problems for the bytes of a backup record.
 * Text from BackupRecordText must give an empty list, while records with one deliberate flaw must
 * give a problem that names it. RecordBytes turns text into the bytes of the file for both tests.
 */
#include "backup/BackupRecordCheck.h"

#include <gtest/gtest.h>

#include "backup/BackupRecord.h"
#include "platform/CodePage.h"
#include "tests/support/Bytes.h"

namespace {

// The record as written: code page 932, each LF as CR LF.
std::string RecordBytes(const std::u16string& text) {
    std::string bytes;
    // The CR can be added after the conversion because a code page 932 trail byte is never 0x0A.
    for (char c : Utf16ToMultiByte(text)) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

TEST(BackupRecordCheckTest, TheWrittenRecordPasses) {
    for (const VariantDate& madeAt : {VariantDate::FromDay(2008, 1, 21), VariantDate::FromDay(1999, 12, 31)}) {
        const auto problems = CheckBackupRecord(BytesOf(RecordBytes(BackupRecordText(madeAt))));
        // gtest evaluates the streamed message only on failure, so front() is not called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(BackupRecordCheckTest, EachFlawIsNamed) {
    const std::u16string title = u"ヨルダム２バックアップ\n";
    const std::u16string user = u"USER : ヨルダムユーザー\n";
    const std::u16string date = u"DATE : 2008.01.21(09:05)\n";
    struct Case {
        std::string bytes;
        const char* problem;
    };
    // In the last case 0x81 starts a two-byte character, but 0x20 cannot be its second byte.
    const Case cases[] = {
        {Utf16ToMultiByte(title + date + user), "not CR LF"},
        {RecordBytes(title + date), "2 lines instead of 3"},
        {RecordBytes(title + date + user + u"\n"), "4 lines instead of 3"},
        {RecordBytes(title + date + user).substr(0, RecordBytes(title + date + user).size() - 2),
         "does not end with CR LF"},
        {RecordBytes(u"ヨルダムバックアップ\n" + date + user), "line 1 is"},
        {RecordBytes(title + u"DATE : 2008.13.21(09:05)\n" + user), "line 2 is"},
        {RecordBytes(title + u"DATE : 2008.01.21(24:00)\n" + user), "line 2 is"},
        {RecordBytes(title + u"DATE: 2008.01.21(09:05)\n" + user), "line 2 is"},
        {RecordBytes(title + date + u"USER : someone\n"), "line 3 is"},
        {"\x81\x20" + RecordBytes(title + date + user), "line 1 is not code page 932 text"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckBackupRecord(BytesOf(c.bytes));
        bool named = false;
        // Other problems may be listed too; one that contains the expected text is enough.
        for (const std::string& problem : problems) named = named || problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << c.problem << " among " << problems.size() << " problems";
    }
}

}  // namespace
