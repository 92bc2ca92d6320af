#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/BodyModel.h"

// Diary text written as Markdown that renders as exactly that text, with the
// least change a reader of the raw file sees. A character is escaped only
// where a renderer would take it for markup: CommonMark's block starts
// (headings, quotes, lists, code, thematic breaks, setext underlines, link
// definitions, HTML), its inline markup (emphasis, code spans, links, images,
// autolinks, HTML, entities, hard breaks made by a backslash), the tables and
// strikethrough of GFM, the definition lists and attribute lists of
// Python-Markdown's extra, and the marks that Obsidian and the outliners give
// meaning (==highlight==, %%comment%%, $math$, #tag, ^block-id, {{macro}},
// ((block reference))). A backslash escapes where CommonMark and
// Python-Markdown both honour one; elsewhere a numeric character reference
// stands in. Blanks that Markdown strips at the ends of a line, and tabs,
// which Python-Markdown turns into spaces, are references too. Characters
// that are no text are written visibly (VisibleText) first.

// One line of text, no line break in it, as a line of its own.
std::string MarkdownLine(std::u16string_view text);

// Text between the brackets of a link or an image.
std::string MarkdownLabel(std::u16string_view text);

// "# " and the text: a level-one heading that shows exactly the text.
std::string MarkdownHeading(std::u16string_view text);

// The body, from its plain text (PlainBodyText): each line as MarkdownLine,
// lines of one paragraph joined by hard line breaks, an empty line between
// paragraphs as in the diary.
std::string MarkdownBody(std::u16string_view plainText);
