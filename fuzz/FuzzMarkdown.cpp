// The Markdown writer: any title and any body form, written as a note's
// heading and body and rendered by cmark, must show exactly the diary's text,
// with no link, image, HTML or other markup made of it.
//
// Input: text (the title), text (the body form, read as the export reads it).
#include <string>

#include "export/BodyModel.h"
#include "export/ExportText.h"
#include "export/MarkdownText.h"
#include "fuzz/FuzzDriver.h"
#include "platform/Utf8.h"
#include "tests/support/MarkdownShown.h"

FUZZ_TARGET(input) {
    const std::u16string title = input.Text();
    const std::u16string body = PlainBodyText(input.Text());

    const std::string note = MarkdownHeading(title) + "\n\n" + MarkdownBody(body);
    const ShownMarkdown shown = ShowWithCmark(note);
    FUZZ_CHECK(shown.markup.empty(), "markup made of diary text: " + (shown.markup.empty() ? "" : shown.markup[0]));
    FUZZ_CHECK(shown.headings.size() == 1 && shown.headings[0] == Utf16ToUtf8(VisibleText(title)),
               "the title is not shown as written");
    FUZZ_CHECK(shown.text == ExpectedShownText(body), "the body is not shown as written");
}
