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

TEST(MarkdownTextTest, EscapesWhatWouldBeMarkup) {
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"# 見出し", "\\# 見出し"},
        {u"1. 番号", "1\\. 番号"},
        {u"2024) 年", "2024\\) 年"},
        {u"3 items. ok", "3 items. ok"},
        {u"- 箇条", "\\- 箇条"},
        {u"+ plus", "\\+ plus"},
        {u"> 引用", "&gt; 引用"},
        {u"    code", "&#32;&#32;&#32;&#32;code"},
        {u"\tx", "&#9;x"},
        {u"===", "&#61;=="},
        {u"---", "\\---"},
        {u"*星* _下線_ `code`", "\\*星\\* \\_下線\\_ \\`code\\`"},
        {u"<b>太字</b> & more", "&lt;b&gt;太字&lt;/b&gt; &amp; more"},
        {u"C:\\path\\", "C:\\\\path\\\\"},
        {u"[link](x) !", "\\[link\\](x) !"},
        {u"a|b ~c~", "a&#124;b &#126;c&#126;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkdownInline(c.text), c.expected) << Utf16ToUtf8(c.text);
        EXPECT_EQ(MarkdownBody(ParseBody(BodyForm(c.text))), c.expected) << Utf16ToUtf8(c.text);
    }
}

TEST(MarkdownTextTest, LinesEndInHardBreaksAndEachLineStartIsEscaped) {
    const std::u16string body = BodyForm(u"一行目\n# 二行目\n\n1. 四行目") + u"\u3042L" + BodyForm(u" 後");
    // U+3042 before "L" is no pictograph: number 1 belongs to no code.
    EXPECT_EQ(MarkdownBody(ParseBody(body)), "一行目  \n\\# 二行目\n\n1\\. 四行目\u3042 後");
    const std::u16string pictograph = std::u16string(1, static_cast<char16_t>(0x3041 + 61)) + u"L";  // code 0
    EXPECT_EQ(MarkdownBody(ParseBody(pictograph + BodyForm(u"# x"))), "[絵文字:0]\\# x");
}

}  // namespace
