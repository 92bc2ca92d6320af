#pragma once

#include <string>
#include <string_view>

// The names and lines the program makes itself (dates, day file names) are
// ASCII, which widens to UTF-16 unit for unit.
std::u16string AsciiToUtf16(std::string_view text);

// The value of text that is ASCII digits alone, or -1: empty, any other
// character, or more than 9 digits (which an int may not hold).
int AsciiDigitsValue(std::u16string_view text);
