/*
 * Checks the copying of a day's attachments into an export folder and the telling of picture types
 * from file names. CopyAttachmentsToFolder reads the slots of an entry, returns the files it saved
 * and corrects the matching outcomes in the DayAccount, so entry and account must use the same
 * slots.
 */
#include "export/AttachmentFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/Utf8.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A slot whose file no longer holds the bytes it held when the day was read.
TEST(AttachmentFilesTest, AFileThatShrankIsMarkedChangedAndLeavesNothingBehind) {
    TempFolder temp;
    WriteFileBytes(temp.Path() / "kept.jpg", "0123456789");
    WriteFileBytes(temp.Path() / "shrunk.bin", "01234");
    CDiaryEntry entry;
    entry.m_date = VariantDate::FromDay(2020, 2, 29);
    DayAccount account;
    const char16_t* const names[] = {u"kept.jpg", u"shrunk.bin"};
    for (int slot = 0; slot < 2; ++slot) {
        auto file = std::make_shared<CBinaryFile>();
        ASSERT_TRUE(file->OpenForRead(FolderTextOf(temp.Path()) + names[slot]));
        // Both sources promise 10 bytes from offset 0, but shrunk.bin holds 5, so its copy runs
        // short.
        entry.m_srcAttachData[slot] = CByteSource::OfFile(file, 0, 10, true);  // shrunk.bin had 10 bytes
        entry.m_strAttachName[slot] = names[slot];
        // Both slots start as Attached, so a Changed outcome below can only come from the copying.
        account.attachments.push_back({slot, names[slot], AttachmentOutcome::Attached, 10, {}});
    }
    ExportNotes notes;
    const std::u16string folder = FolderTextOf(temp.Path() / "out");

    const auto copied = CopyAttachmentsToFolder(entry, folder, account, notes);

    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].savedName, u"kept.jpg");
    EXPECT_EQ(ReadFileBytes(temp.Path() / "out" / "kept.jpg"), "0123456789");
    EXPECT_EQ(account.attachments[0].outcome, AttachmentOutcome::Attached);
    EXPECT_EQ(account.attachments[1].outcome, AttachmentOutcome::Changed);
    // The failure names the source file, not the copy.
    EXPECT_EQ(account.attachments[1].failure.path, FolderTextOf(temp.Path()) + u"shrunk.bin");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path() / "out"), fs::directory_iterator()), 1)
        << "a partial copy was left in the output";
}

TEST(AttachmentFilesTest, PicturesAreKnownByTheirExtensionInAnyCase) {
    struct Case {
        std::u16string name;
        const char* type;
    };
    // Only the last extension counts, so h.jpg.txt is no picture; a bare jpg has no extension, and
    // full-width letters do not match ASCII ones.
    const Case cases[] = {{u"a.JPG", "jpeg"}, {u"b.jpeg", "jpeg"}, {u"c.Png", "png"}, {u"d.gif", "gif"},
                          {u"e.bmp", "bmp"},  {u"f.webp", "webp"}, {u"g.tiff", ""},   {u"jpg", ""},
                          {u"h.jpg.txt", ""}, {u"i.ｊｐｇ", ""}};
    for (const Case& c : cases) EXPECT_EQ(ImageTypeOfName(c.name), c.type) << Utf16ToUtf8(c.name);
}

}  // namespace
