#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the core's UTF-16 text and UTF-8 (terminal output,
// reports, files of the exports). Malformed UTF-8 becomes U+FFFD. A lone
// surrogate becomes U+FFFD too, except U+DC80..U+DCFF, which stands for a
// byte of a POSIX name that was not UTF-8 (see NativeBytesToUtf16) and is
// shown as the escape "\xHH", so that a person sees which byte it was.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// The code point's UTF-8 bytes put at out, which has room for four; returns
// how many. For loops that gather text in a buffer of their own.
inline std::size_t PutUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}
// The code point's UTF-8 bytes appended to out.
void AppendUtf8(std::string& out, char32_t cp);
// AppendUtf8 of each unit, none of them a surrogate, in one growth of out.
void AppendUtf8Units(std::string& out, std::u16string_view units);

// Names and paths as POSIX systems keep them: bytes, usually UTF-8. A byte
// that is not part of valid UTF-8 (a name written in Shift-JIS on another
// machine) becomes U+DC80..U+DCFF, so that every name read or given on the
// command line opens again as the very bytes it was.
std::u16string NativeBytesToUtf16(std::string_view bytes);
std::string Utf16ToNativeBytes(std::u16string_view text);

// True for U+DC80..U+DCFF standing alone: a byte of a name that was not UTF-8.
bool IsEscapedByte(std::u16string_view text, std::size_t at);
