/*
 * Pins the small helpers behind the exported HTML pages: size texts, the kind of an attachment by
 * its name, day excerpts, and edits to a file already written. The first three tests run tables of
 * input and expected result through one call each, so a new rule is one more row. The last works
 * on a real file in a temporary folder and compares its bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "export/HtmlAttachments.h"
#include "export/HtmlPages.h"
#include "export/OutputFile.h"
#include "platform/Utf8.h"
#include "tests/support/TempFolder.h"

namespace {

// The unit is picked before rounding, so one byte under 1 MB reads "1024 KB", not "1.0 MB". 10188
// bytes are 9.949 KB and keep a decimal; 10189 are 9.9502, which rounds to ten and drops it.
TEST(HtmlPagesTest, SizesReadAsAPersonReadsThem) {
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 バイト"},
        {1023, "1023 バイト"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {10 * 1024 - 52, "9.9 KB"},
        {10 * 1024 - 51, "10 KB"},  // rounds to ten: whole units from there on
        {1024 * 1024 - 1, "1024 KB"},
        {1024 * 1024, "1.0 MB"},
        {3565158, "3.4 MB"},
        {5ull * 1024 * 1024 * 1024 / 2, "2.5 GB"},
        {40ull * 1024 * 1024 * 1024 * 1024, "40 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

// Only the last extension counts, in either case: "archive.html.zip" goes by its zip, and "html"
// without a dot has none.
TEST(HtmlPagesTest, AttachmentsAreShownByKindAndPagesAreNeverOpened) {
    const struct {
        const char16_t* name;
        HtmlFileKind kind;
    } cases[] = {
        {u"photo.JPG", HtmlFileKind::Picture}, {u"scan.bmp", HtmlFileKind::Picture},
        {u"clip.MOV", HtmlFileKind::Video},    {u"clip.webm", HtmlFileKind::Video},
        {u"voice.m4a", HtmlFileKind::Audio},   {u"song.ogg", HtmlFileKind::Audio},
        {u"page.HTM", HtmlFileKind::Page},     {u"map.svg", HtmlFileKind::Page},
        {u"saved.mhtml", HtmlFileKind::Page},  {u"feed.xml", HtmlFileKind::Page},
        {u"memo.txt", HtmlFileKind::Other},    {u"report.pdf", HtmlFileKind::Other},
        {u"html", HtmlFileKind::Other},        {u"archive.html.zip", HtmlFileKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlFileKindOfName(c.name), c.kind) << Utf16ToUtf8(c.name);
}

// Leading spaces, the ideographic one included, are dropped. A pictograph takes one unit of the
// limit, however long its markup.
TEST(HtmlPagesTest, AnExcerptIsTheStartOfTheBodyOnOneLine) {
    const auto text = [](const char16_t* t) { return BodyPiece {BodyPiece::Kind::Text, t, 0, 0}; };
    const BodyPiece lineBreak {BodyPiece::Kind::LineBreak, u"", 0, 0};
    const BodyPiece pictograph {BodyPiece::Kind::Pictograph, u"", 0, 7};
    const struct {
        std::vector<BodyPiece> body;
        std::size_t units;
        const char* excerpt;
    } cases[] = {
        {{text(u"短い")}, 10, "短い"},
        {{text(u"\u3000 字下げ"), lineBreak, text(u"<次>")}, 10, "字下げ &lt;次&gt;"},
        {{text(u"あいうえおかきくけこ")}, 5, "あいうえお…"},
        {{text(u"晴れ"), pictograph, text(u"散歩")},
         3,
         "晴れ<span class=\"pict\" data-code=\"7\" title=\"絵文字 7\">[絵文字:7]</span>…"},
        {{text(u"a\U0001F600b")}, 2, "a\xF0\x9F\x98\x80…"},  // a pair is never split
        {{text(u"あい"), text(u"う")}, 3, "あいう"},         // exactly full: nothing cut
        {{text(u"晴れ"), pictograph}, 2, "晴れ…"},           // a pictograph past the end is cut
        {{text(u"ab"), lineBreak}, 2, "ab…"},                // a line break past the end reads as a space, cut
    };
    for (const auto& c : cases) EXPECT_EQ(ExcerptHtml(c.body, c.units), c.excerpt) << c.excerpt;
}

TEST(HtmlPagesTest, AnEditedFileKeepsWhatTheEditsLeave) {
    TempFolder temp;
    // The name is appended directly, so the folder text must end with a separator.
    const std::u16string path = FolderTextOf(temp.Path()) + u"page.html";
    WriteOutputFile(path, "<head>OLD-LIST<tail>");

    // Each edit is offset, length, replacement. Offsets count in the file as it was: 6 still finds
    // OLD-LIST after ten bytes went in at 0. 1000 lies past the 20 bytes, so that text lands at
    // the end.
    EditOutputFile(path, {{0, 0, "<!DOCTYPE>"}, {6, 8, "NEW"}, {1000, 0, "<end>"}});

    EXPECT_EQ(ReadFileBytes(temp.Path() / "page.html"), "<!DOCTYPE><head>NEW<tail><end>");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "~page.html.partial"));
}

}  // namespace
