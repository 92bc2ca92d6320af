#pragma once

#include <string>
#include <vector>

#include "export/BodyModel.h"

// Diary text written as Markdown that renders as exactly that text: every
// character a renderer would take for markup is escaped (backslash escapes
// where CommonMark and Python-Markdown both honour them, character
// references elsewhere), line breaks are hard line breaks, and pictographs
// are "[絵文字:N]", which no link definition can claim.

// One line of text, no line breaks in it, escaped within a line.
std::string MarkdownInline(const std::u16string& text);

// The body: its lines, each escaped as a line of its own (line starts that
// would open a heading, list, quote or code block included), joined by hard
// line breaks. An empty line separates paragraphs, as in the diary.
std::string MarkdownBody(const std::vector<BodyPiece>& body);
