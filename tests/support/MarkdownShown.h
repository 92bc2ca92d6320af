#pragma once

#include <string>
#include <vector>

// What a reader is shown of Markdown as cmark, the CommonMark reference
// library, renders it: the text of its level-one headings and paragraphs, and
// the name of every other thing it made of the text (a link, an image, HTML,
// emphasis, code, a list, a soft line break...).
struct ShownMarkdown {
    std::vector<std::string> headings;
    std::string text;  // paragraphs apart by "\n\n", hard line breaks as "\n"
    std::vector<std::string> markup;
};

ShownMarkdown ShowWithCmark(const std::string& markdown);

// The text a diary's text must be shown as: characters that are no text as
// "[U+XXXX]", runs of empty lines as one paragraph break and none at the ends
// (Markdown has no more). UTF-8.
std::string ExpectedShownText(const std::u16string& text);
