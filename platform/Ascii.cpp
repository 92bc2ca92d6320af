/*
 * Widens ASCII text to UTF-16 one unit per character and reads short digit strings back into an
 * int.
 */
#include "platform/Ascii.h"

std::u16string AsciiToUtf16(std::string_view text) { return std::u16string(text.begin(), text.end()); }

int AsciiDigitsValue(std::u16string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}
