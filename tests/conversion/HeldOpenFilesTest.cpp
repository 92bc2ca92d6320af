/*
 * Runs a whole conversion while another handle keeps one source file open, and checks what the
 * user is told and what reaches the output folder. Each case names the file to hold, the access
 * and share mode of the holder, and everything expected afterwards. The fixture writes a three-day
 * diary with one attachment, the test opens the chosen file, runs the conversion and closes the
 * handle, and then compares the observer's records and the output folder with the case. Share
 * modes are enforced by Windows, so the tests are built there alone.
 */
#ifdef _WIN32
// Source files are held open by the old program itself, or by a virus scanner
// or backup tool, while the user converts: only a holder that shares reading
// is harmless, and every other one must be told, never passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "conversion/RunConversion.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/FileSystem.h"
#include "tests/support/BackupDecoder.h"
#include "tests/support/FolderListing.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Messages = std::vector<std::u16string>;

const std::u16string kFinished =
    u"コンバートが終了しました。\nヨルダム２の「バックアップ復元」機能より、出力先フォルダを指定して読み込んでください"
    u"。";
const std::u16string kDayUnreadable = u"日記データの読み込みにエラーが発生しました。";
const std::u16string kAttachmentUnreadable = u"添付ファイルの読み込みにエラーが発生しました。";
const std::u16string kBookCannotOpen =
    u"日記帳のデータを開けません。\nヨルダムを起動している場合は終了してから、\nもう一度実行してください。";

// Kept as a constant so that the picture decoded from the backup can be compared with it byte for
// byte.
const std::vector<std::uint8_t> kPhoto = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8};

enum class Held { Book, Day, Attachment };

// The first fields set up the holder and the rest are the expectations. The cases fill it by
// position, so a field added or moved here must be added or moved in every case below.
struct HeldCase {
    const char* name;
    Held file;
    // Both values go to CreateFileW unchanged. Windows checks a later open twice: its access
    // against this share mode, and its own share mode against this access.
    DWORD access;
    DWORD share;
    RunOutcome outcome;
    // The messages, given the held file's path as the run names it.
    Messages (*messages)(const std::u16string& heldPath);
    std::vector<std::string> converted;
    // The date followed by the reason, as the observer records it, for example "2008-01-02
    // unreadable".
    std::vector<std::string> failed;
    std::vector<AttachmentOutcome> leftOut;
    std::vector<std::string> output;  // everything in the output folder afterwards
};

// The output of a run that writes all three days. It is compared as an ordered list and includes
// the folder Diary1 itself, so an extra, missing or misplaced entry fails the test.
const std::vector<std::string> kAllDays = {"Diary1", "Diary1/20080101.dat", "Diary1/20080102.dat",
                                           "Diary1/20080103.dat", "dnbackup.txt"};

// Builds the diary and the request anew for each case, so a held file or a written backup cannot
// affect the next one.
class HeldOpenFilesTest : public ::testing::TestWithParam<HeldCase> {
public:
    HeldOpenFilesTest() : diary(temp.Path() / "source") {
        fs::create_directories(diary.Root());
        fs::create_directories(outputPath());
        diary.WriteBook();
        for (int d = 1; d <= 3; ++d) {
            OldDay day;
            // Adds the day number as one digit, so day 2 is titled 日2; this works for days 1 to 9
            // only.
            day.title = u"日" + std::u16string(1, static_cast<char16_t>(u'0' + d));
            day.cells = TextCells(day.title);
            // The middle day carries the attachment.
            if (d == 2) day.slots[0] = {u"写真.bmp", u"一枚"};
            diary.WriteDay(2008, 1, d, day);
        }
        // Stored under the same name that slot 0 of the middle day gives, in the folder of the
        // same month, so the run can find it.
        diary.WriteAttachment(2008, 1, u"写真.bmp", kPhoto);
        request.sourceFolder = FolderTextOf(diary.Root());
        request.outputFolder = FolderTextOf(outputPath());
        request.firstDay = VariantDate::FromDay(2008, 1, 1);
        request.lastDay = VariantDate::FromDay(2008, 1, 3);
    }

    fs::path outputPath() const { return temp.Path() / "output"; }

    // The held file's path as the run builds it from the folder text.
    std::u16string RunPath(Held file) const {
        // Nothing is put between the source folder and the month because the folder text already
        // ends with a separator. The result must match the run's own spelling exactly, since it is
        // compared with the paths in messages and failures.
        const std::u16string month = request.sourceFolder + u"200801" + kPathSeparator;
        switch (file) {
        case Held::Book: return request.sourceFolder + u"Rovanel.dat";
        case Held::Day: return month + u"02.dat";
        case Held::Attachment: return month + u"写真.bmp";
        }
        // Reached only by a value outside the enumerators; it gives the function a result on every
        // path.
        return {};
    }

    TempFolder temp;
    OldDiaryFolder diary;
    RunRequest request;
    RecordingObserver observer;
};

TEST_P(HeldOpenFilesTest, OnlyAHolderThatSharesReadingLetsTheFileConvert) {
    const HeldCase& c = GetParam();
    const std::u16string heldPath = RunPath(c.file);
    // OPEN_EXISTING makes a wrong path fail here instead of creating an empty file. The cast holds
    // because wchar_t is 16 bits wide on Windows, like char16_t.
    const HANDLE other = ::CreateFileW(reinterpret_cast<const wchar_t*>(heldPath.c_str()), c.access, c.share, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    // Without a holder the run would meet no obstacle, so the case ends here and shows the
    // system's error code.
    ASSERT_NE(other, INVALID_HANDLE_VALUE) << ::GetLastError();

    // The handle has to stay open until the run returns; closed earlier, the file could be read
    // and the case would test nothing.
    const RunOutcome outcome = RunAsTheDialog(request, observer).outcome;
    ::CloseHandle(other);

    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(observer.messages, c.messages(heldPath));
    EXPECT_EQ(observer.convertedDays, c.converted);
    EXPECT_EQ(observer.failedDays, c.failed);
    // Reduces the accounts to their outcomes for comparison with the case, and checks on the way
    // that each one blames the held file.
    std::vector<AttachmentOutcome> leftOut;
    for (const AttachmentAccount& attachment : observer.leftOut) {
        leftOut.push_back(attachment.outcome);
        EXPECT_EQ(attachment.failure.path, heldPath);
    }
    EXPECT_EQ(leftOut, c.leftOut);
    EXPECT_EQ(Listing(outputPath()), c.output);

    // The attachment's day is written with the picture, or without it when it was held.
    const fs::path middleDay = outputPath() / "Diary1" / "20080102.dat";
    // The file is absent when the middle day itself or the book was held; the listing above has
    // already checked that.
    if (fs::exists(middleDay)) {
        const DecodedDay written = DecodeBackupDayFile(ReadFileBytes(middleDay));
        // Only the middle day has an attachment, so an empty list means its picture was carried
        // over. Otherwise slot 0 must have neither name nor data.
        const bool attached = c.leftOut.empty();
        EXPECT_EQ(written.slots[0].name, attached ? u"写真.bmp" : u"");
        EXPECT_EQ(written.slots[0].data, attached ? kPhoto : std::vector<std::uint8_t> {});
    }
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Holders, HeldOpenFilesTest,
    ::testing::Values(HeldCase {"DayHeldWithoutSharing",
                                Held::Day,
                                GENERIC_READ,
                                0,
                                RunOutcome::Completed,
                                [](const std::u16string& path) {
                                    // The lambda captures nothing, as it must to convert to the
                                    // plain function pointer in HeldCase. The path stands on its
                                    // own line after the text, and the end message still follows
                                    // because the other two days are converted.
                                    return Messages {kDayUnreadable + u"\n" + path, kFinished};
                                },
                                {"2008-01-01", "2008-01-03"},
                                {"2008-01-02 unreadable"},
                                {},
                                {"Diary1", "Diary1/20080101.dat", "Diary1/20080103.dat", "dnbackup.txt"}},
                      HeldCase {"DayHeldByAWriterThatSharesEverything",
                                Held::Day,
                                GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                RunOutcome::Completed,
                                [](const std::u16string& path) {
                                    // This holder allows others to read, yet the day must fail:
                                    // Windows also refuses a reader whose own share mode does not
                                    // allow the writing access already granted.
                                    return Messages {kDayUnreadable + u"\n" + path, kFinished};
                                },
                                {"2008-01-01", "2008-01-03"},
                                {"2008-01-02 unreadable"},
                                {},
                                {"Diary1", "Diary1/20080101.dat", "Diary1/20080103.dat", "dnbackup.txt"}},
                      HeldCase {"DayHeldByAReaderThatSharesReading",
                                Held::Day,
                                GENERIC_READ,
                                FILE_SHARE_READ,
                                RunOutcome::Completed,
                                [](const std::u16string&) { return Messages {kFinished}; },
                                {"2008-01-01", "2008-01-02", "2008-01-03"},
                                {},
                                {},
                                kAllDays},
                      HeldCase {"AttachmentHeldWithoutSharing",
                                Held::Attachment,
                                GENERIC_READ,
                                0,
                                RunOutcome::Completed,
                                [](const std::u16string& path) {
                                    // Unlike an unreadable day, an unreadable attachment costs
                                    // only itself: the message names it, but all three days are
                                    // converted and the output has the full set of files.
                                    return Messages {kAttachmentUnreadable + u"\n" + path, kFinished};
                                },
                                {"2008-01-01", "2008-01-02", "2008-01-03"},
                                {},
                                {AttachmentOutcome::Unreadable},
                                kAllDays},
                      HeldCase {"AttachmentHeldByAReaderThatSharesReading",
                                Held::Attachment,
                                GENERIC_READ,
                                FILE_SHARE_READ,
                                RunOutcome::Completed,
                                [](const std::u16string&) { return Messages {kFinished}; },
                                {"2008-01-01", "2008-01-02", "2008-01-03"},
                                {},
                                {},
                                kAllDays},
                      HeldCase {"BookHeldWithoutSharing",
                                Held::Book,
                                GENERIC_READ,
                                0,
                                RunOutcome::Refused,
                                [](const std::u16string&) { return Messages {kBookCannotOpen}; },
                                {},
                                {},
                                {},
                                {}},
                      HeldCase {"BookHeldByAReaderThatSharesReading",
                                Held::Book,
                                GENERIC_READ,
                                FILE_SHARE_READ,
                                RunOutcome::Completed,
                                [](const std::u16string&) { return Messages {kFinished}; },
                                {"2008-01-01", "2008-01-02", "2008-01-03"},
                                {},
                                {},
                                kAllDays}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
#endif
