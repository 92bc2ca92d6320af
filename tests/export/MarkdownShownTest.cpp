// The Markdown the export writes, read back by cmark, the CommonMark reference
// library: a diary's text must be shown as that very text, with no link,
// image, HTML or other markup made of it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "export/ExportText.h"
#include "export/MarkdownText.h"
#include "platform/Utf8.h"
#include "tests/support/MarkdownShown.h"

namespace {

constexpr char16_t kPictograph5 = 0x3041 + 76;  // the character of pictograph code 5

// A literal whole, NUL characters included.
template <std::size_t N>
std::u16string Units(const char16_t (&text)[N]) {
    return std::u16string(text, N - 1);
}

// The body form of text: each character with attribute 0, kPictograph5 as a
// pictograph, "\n" as CR LF.
std::u16string BodyForm(const std::u16string& text) {
    std::u16string body;
    for (const char16_t c : text) {
        if (c == u'\n') body += u"\rA";
        body += c;
        body += c == kPictograph5 ? u'L' : u'A';
    }
    return body;
}

void ExpectShownAsWritten(const std::u16string& bodyForm, const std::string& what) {
    const std::u16string plainText = PlainBodyText(bodyForm);
    const std::string markdown = MarkdownBody(plainText);
    const ShownMarkdown shown = ShowWithCmark(markdown);
    EXPECT_EQ(shown.text, ExpectedShownText(plainText)) << what << "\nmarkdown: " << markdown;
    EXPECT_TRUE(shown.markup.empty() && shown.headings.empty())
        << what << "\nmarkdown: " << markdown << "\nmarkup: " << (shown.markup.empty() ? "" : shown.markup[0]);
}

TEST(MarkdownShownTest, TrickyBodiesAreShownAsTheirText) {
    const std::u16string p(1, kPictograph5);
    const std::u16string bodies[] = {
        u"面白かった" + p + u"(笑)",
        p + u": 晴れのち曇り\n" + p + u"(javascript:alert(1))",
        u"[a]: http://x\n[a]",
        u"# 見出し\n## 二\n#タグ",
        u"1. 番号\n2) 二\n10. 十",
        u"- 箇条\n+ 足す\n* 星\n- [ ] 箱",
        u"> 引用\n>> 二重",
        u"*星* _下線_ **太** __二__ `code` ``x``",
        u"<b>太字</b> <!-- c --> <http://x> <a@b> &amp; &copy; &#61;",
        u"C:\\Users\\ \\* \\\n\\",
        u"    四つ\n\t字\n  二つ\n末尾  \n\u3000字下げ",
        u"一\n---\n三\n===\n___\n***\n- - -",
        u"a|b\n|---|---|\nx|\n:--",
        u"~~消~~ ~~~\n```\ncode\n```\n~~~",
        u"==強調== %%隠%% $x$ $$y$$ [[リンク]] {{m}} ((r)) ^id",
        u"段落一\n\n\n段落二\n\n",
        Units(u"\0制御\x01\x1B\x7F\x85\xFFFE\xFDD0\xDC80字"),
    };
    for (const std::u16string& body : bodies) ExpectShownAsWritten(BodyForm(body), Utf16ToUtf8(body));
}

TEST(MarkdownShownTest, TitlesAreShownAsTheirHeading) {
    const std::u16string titles[] = {
        u"日記",
        u"日記 #",
        u"# 見出し #",
        u"  前後  ",
        u"*強調* [x](y) <b>",
        u"\\",
        u"==a== $b$",
        Units(u"\0\xFFFE\x85\t"),
    };
    for (const std::u16string& title : titles) {
        const std::string markdown = MarkdownHeading(title);
        const ShownMarkdown shown = ShowWithCmark(markdown);
        ASSERT_EQ(shown.headings.size(), 1u) << markdown;
        EXPECT_EQ(shown.headings[0], Utf16ToUtf8(VisibleText(title))) << markdown;
        EXPECT_TRUE(shown.markup.empty() && shown.text.empty()) << markdown;
    }
}

// Bodies drawn from the characters that matter to Markdown, mixed with text.
TEST(MarkdownShownTest, AnyBodyIsShownAsItsText) {
    std::u16string alphabet = u" \t\n\n\u3000\u00A0字あaZ09" + std::u16string(1, kPictograph5);
    for (char16_t c = u'!'; c <= u'~'; ++c) alphabet += c;
    alphabet += Units(u"\0\x1F\x85\xFFFE");
    std::mt19937 random(19);
    for (int round = 0; round < 4000; ++round) {
        std::u16string body;
        const std::size_t length = random() % 24;
        for (std::size_t i = 0; i < length; ++i) body += alphabet[random() % alphabet.size()];
        ExpectShownAsWritten(BodyForm(body), Utf16ToUtf8(body));
        if (HasFailure()) break;
    }
}

}  // namespace
