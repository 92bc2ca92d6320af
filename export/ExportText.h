#pragma once

#include <string>
#include <string_view>

#include "diary/VariantDate.h"

// Small text helpers the export formats share: dates as they are written,
// and UTF-8 text quoted for HTML, JSON and YAML.

// "YYYY-MM-DD"
std::string DayKey(const VariantDate& day);
// "2024年1月2日（火）"
std::string JapaneseDate(const VariantDate& day);
// 0 Sunday to 6 Saturday.
int DayOfWeek(const VariantDate& day);

// & < > " ' as character references.
std::string HtmlEscape(std::string_view utf8);
// A JSON string literal, quotes included: quote, backslash, control
// characters, U+2028 and U+2029 escaped, which also makes it a YAML
// double-quoted scalar. forScript: "</" too, for text inside a script.
std::string JsonQuote(std::string_view utf8, bool forScript = false);
// Percent-encodes a path's bytes for a URL, keeping "/" and the unreserved
// characters; UTF-8 letters stay encoded so that every reader agrees.
std::string UrlEncodePath(std::string_view utf8);
