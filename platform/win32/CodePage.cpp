#include "platform/CodePage.h"

#include <windows.h>

#include "platform/CodePageTable.h"
#include "platform/Utf16.h"

namespace {

// Always Windows' Shift-JIS, never the machine's ANSI code page: the data is Japanese wherever it is converted.
constexpr UINT kCodePage = 932;

// One character, or kUnmapped when the bytes do not make exactly one. Windows' own
// lenient decoding, not its strict one: that refuses the private-use
// characters of 0xA0 and 0xFD..0xFF under Wine, and an undefined pair becomes
// U+30FB either way.
char16_t DecodeOne(const char* bytes, int count) {
    wchar_t out[4];
    const int size = ::MultiByteToWideChar(kCodePage, 0, bytes, count, out, 4);
    if (size != 1) return CodePage932Table::kUnmapped;
    return static_cast<char16_t>(out[0]);
}

}  // namespace

void FillCodePage932Table(CodePage932Table& table) {
    for (int byte = 0; byte < 256; ++byte) {
        if (table.isLead[byte]) continue;
        const char in = static_cast<char>(byte);
        table.single[byte] = DecodeOne(&in, 1);
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!table.isLead[lead]) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            table.pair[(lead << 8) | trail] = DecodeOne(in, 2);
        }
    }
}

std::string Utf16ToMultiByte(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    // One character at a time and without best-fit guesses ("é" as "e"), so that a
    // character the code page lacks becomes one '?' on Windows as everywhere else.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < 0x80) {
            out += static_cast<char>(text[i]);
            continue;
        }
        int units = 1;
        if (IsSurrogatePairAt(text, i)) units = 2;
        char encoded[8];
        BOOL usedDefault = FALSE;
        const int size = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS,
                                               reinterpret_cast<const wchar_t*>(text.data() + i), units, encoded,
                                               sizeof encoded, "?", &usedDefault);
        if (size > 0 && !usedDefault)
            out.append(encoded, static_cast<std::size_t>(size));
        else
            out += '?';
        i += static_cast<std::size_t>(units) - 1;
    }
    return out;
}
