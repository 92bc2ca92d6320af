#include "export/MarkdownText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace {

// A body form of plain text of attribute 0, CR LF for each "\n".
std::u16string BodyForm(const std::u16string& text) {
    std::u16string body;
    for (const char16_t c : text) {
        if (c == u'\n') body += u"\rA";
        body += c;
        body += u'A';
    }
    return body;
}

struct Case {
    std::u16string text;
    std::string expected;
};

// What a reader of the raw file sees: markup escaped where it would be read,
// everything else left as the diarist wrote it.
TEST(MarkdownTextTest, EscapesOnlyWhatWouldBeReadAsMarkup) {
    const Case cases[] = {
        // Block starts, escaped only where they open a block.
        {u"# 見出し", "\\# 見出し"},
        {u"1. 番号", "1\\. 番号"},
        {u"2024) 年", "2024\\) 年"},
        {u"1.5 と 3.14", "1.5 と 3.14"},
        {u"3 items. ok", "3 items. ok"},
        {u"- 箇条", "\\- 箇条"},
        {u"-5度 と a - b", "-5度 と a - b"},
        {u"---", "\\---"},
        {u"+ plus", "\\+ plus"},
        {u"> 引用 a > b", "\\> 引用 a > b"},
        {u"=", "&#61;"},
        {u"|---|:-:|", "&#124;---|:-:|"},
        {u":--", "&#58;--"},
        {u"a|b|c", "a|b|c"},
        // Blanks that renderers strip or change: the first and last, tabs.
        {u"    四つ", "&#32;   四つ"},
        {u"\u3000字下げ", "&#12288;字下げ"},
        {u"末尾  ", "末尾 &#32;"},
        {u"a\tb", "a&#9;b"},
        // Inline markup.
        {u"*星* _下線_ `code`", "\\*星\\* \\_下線\\_ \\`code\\`"},
        {u"[link](x) ![画像](y) [^1]", "\\[link](x) !\\[画像](y) \\[^1]"},
        {u"[絵文字:6]: 晴れ", "\\[絵文字:6]: 晴れ"},
        {u"<b>太字</b> a < b <3", "&lt;b>太字&lt;/b> a < b &lt;3"},
        {u"&amp; &#61; AT&T", "&amp;amp; &amp;#61; AT&T"},
        {u"C:\\path\\ \\*", "C:\\path\\ \\\\\\*"},
        {u"末尾\\", "末尾\\\\"},
        // Marks of GFM, Obsidian and the outliners.
        {u"~~消~~ 10~12", "&#126;&#126;消&#126;&#126; 10&#126;12"},
        {u": 定義 a: b", "&#58; 定義 a: b"},
        {u"名前 {#id} {x}", "名前 {#id} \\{x}"},
        {u"==強調== a = b", "&#61;=強調&#61;= a = b"},
        {u"%%隠す%% 50%", "&#37;%隠す&#37;% 50%"},
        {u"$x$ $5", "&#36;x&#36; &#36;5"},
        {u"#タグ と 日記#1 と # だけ", "\\#タグ と 日記#1 と # だけ"},
        {u"a #b ##c", "a \\#b ##c"},
        {u"{{macro}} ((ref)) (笑)", "\\{{macro}} \\((ref)) (笑)"},
        {u"((( x", "\\((\\( x"},
        {u"最後 ^abc-1", "最後 &#94;abc-1"},
        {u"2^10 x ^y z", "2^10 x ^y z"},
        // What is no text, shown visibly.
        {std::u16string(u"a\0b\x7F\xFFFE", 5), "a\\[U+0000]b\\[U+007F]\\[U+FFFE]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkdownLine(c.text), c.expected) << Utf16ToUtf8(c.text);
        EXPECT_EQ(MarkdownBody(PlainBodyText(BodyForm(c.text))), c.expected) << Utf16ToUtf8(c.text);
    }
}

TEST(MarkdownTextTest, HeadingsAndLabelsKeepTheirEnds) {
    const Case headings[] = {
        {u"日記", "# 日記"},
        {u"日記 #", "# 日記 \\#"},
        {u"日記##", "# 日記\\#\\#"},
        {u"#タグ", "# \\#タグ"},
        {u" 前後 ", "# &#32;前後&#32;"},
        {u"1. 番号 - 線", "# 1. 番号 - 線"},
        {u"日記 {#id} ", "# 日記 \\{#id}&#32;"},
    };
    for (const Case& c : headings) EXPECT_EQ(MarkdownHeading(c.text), c.expected) << Utf16ToUtf8(c.text);
    EXPECT_EQ(MarkdownLabel(u"a]b [c] # d"), "a\\]b \\[c\\] # d");
    EXPECT_EQ(MarkdownLabel(u"末尾\\"), "末尾\\\\");
}

TEST(MarkdownTextTest, LinesEndInHardBreaksAndEachLineStartIsEscaped) {
    const std::u16string body = BodyForm(u"一行目\n# 二行目\n\n1. 四行目") + u"\u3042L" + BodyForm(u" 後");
    // U+3042 before "L" is no pictograph: number 1 belongs to no code.
    EXPECT_EQ(MarkdownBody(PlainBodyText(body)), "一行目  \n\\# 二行目\n\n1\\. 四行目\u3042 後");
    const std::u16string pictograph = std::u16string(1, static_cast<char16_t>(0x3041 + 61)) + u"L";  // code 0
    EXPECT_EQ(MarkdownBody(PlainBodyText(pictograph + BodyForm(u"(笑)"))), "\\[絵文字:0](笑)");
    EXPECT_EQ(MarkdownBody(PlainBodyText(BodyForm(u"a\\") + pictograph)), "a\\\\\\[絵文字:0]");
}

}  // namespace
