#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diary/VariantDate.h"

// Small text helpers the export formats share: dates in words, diary text as
// a reader sees it, and UTF-8 text escaped for HTML and URLs.

// "2024年1月2日（火）"
std::string JapaneseDate(const VariantDate& day);
// 0 Sunday to 6 Saturday.
int DayOfWeek(const VariantDate& day);
// "mark-N": a mark as the tag that Markdown notes and Day One entries carry.
std::string MarkTag(std::int32_t mark);

// The text with each unit that is no text written visibly as "[U+XXXX]": the
// controls but tab (line breaks too: callers pass one line), the C1 controls,
// the noncharacters and unpaired surrogates. Everything else stays as it is.
std::u16string VisibleText(std::u16string_view text);
// Whether VisibleText leaves the text as it is (surely: no surrogate, no control).
bool IsVisibleAsIs(std::u16string_view text);

// & < > " ' as character references.
std::string HtmlEscape(std::string_view utf8);
// HtmlEscape of VisibleText(text) as UTF-8, appended to out in one pass.
void AppendHtmlText(std::string& out, std::u16string_view text);
// Percent-encodes a path's bytes for a URL, keeping "/" and the unreserved
// characters; UTF-8 letters stay encoded so that every reader agrees.
std::string UrlEncodePath(std::string_view utf8);
