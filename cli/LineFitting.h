#pragma once

#include <string>
#include <string_view>

// Lines that fit a console of 80 columns. Text is UTF-8; a character of the
// East Asian wide kinds (kanji, kana, full-width forms) takes two columns.

// The columns text takes on a console.
int DisplayWidth(std::string_view text);

// text padded with spaces to column (at least one space after it), so that
// the values of a summary stand one under the other in either language.
std::string PadToColumn(std::string_view text, int column);

// Each line of text that is wider than width broken into lines that are not:
// between words, or between Japanese characters (never before 。、」 and the
// like, never after 「（); the lines it continues on are indented two columns
// more than the first. A path (a word holding "/" or "\", through a word
// ending in ":" or the line's end) is never broken: one too wide for any line
// stands alone on its line, whole. A line holding "\r" (a progress bar) is left as it is.
std::string FitLines(std::string_view text, int width);

// The width every line the program prints is fitted to; 0 (the start) leaves
// lines as they are. main sets it for text meant for people.
void SetScreenWidth(int width);
std::string FitToScreen(std::string_view text);

// What fits an 80-column console without the console's own wrap: 79.
inline constexpr int kConsoleLineWidth = 79;
