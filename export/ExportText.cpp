/*
 * Turns dates, marks and diary text into the strings the export formats write out. Diary text
 * comes as UTF-16, and IsNoText with the surrogate tests decides which units are spelled out as a
 * code. VisibleText keeps the result in UTF-16, while AppendHtmlText escapes it and turns it into
 * UTF-8 in the same pass. HtmlEscape and UrlEncodePath take text that is UTF-8 already.
 */
#include "export/ExportText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Utf16.h"
#include "platform/Utf8.h"

int DayOfWeek(const VariantDate& day) {
    // Day 0, 1899-12-30, was a Saturday.
    const auto days = static_cast<long long>(std::floor(day.m_dValue));
    // A negative day leaves a negative remainder in C++, so 7 is added and the remainder taken
    // again: day -7 gives -1, then 6, a Saturday like day 0.
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

std::string MarkTag(std::int32_t mark) { return "mark-" + std::to_string(mark); }

std::string JapaneseDate(const VariantDate& day) {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    SystemTime fields;
    const bool valid = day.ToFields(fields);
    // A date that ToFields refuses shows -1 as its year, month and day.
    const auto field = [valid](int value) { return std::to_string(valid ? value : -1); };
    return field(fields.wYear) + "年" + field(fields.wMonth) + "月" + field(fields.wDay) + "日（" +
           kWeekdays[DayOfWeek(day)] + "）";
}

namespace {

// Surrogates are not caught here, so callers test for them as well. The mask in the last line
// drops the plane and the lowest bit: 0x1FFFF gives 0xFFFE.
bool IsNoText(char32_t c) {
    if (c == u'\t') return false;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    if (c >= 0xFDD0 && c <= 0xFDEF) return true;
    return (c & 0xFFFE) == 0xFFFE;  // U+FFFE, U+FFFF and their kin in every plane
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "[U+%04X]", static_cast<unsigned>(c));
    for (const char* p = text; *p; ++p) out += static_cast<char16_t>(*p);
}

}  // namespace

namespace {

// Where VisibleText may have to change something: from the first unit that is
// a surrogate or no text on.
std::size_t FirstUnitToLookAt(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && !IsSurrogate(text[at]) && !IsNoText(text[at])) ++at;
    return at;
}

}  // namespace

// A sound surrogate pair stops the search too, so this can be false for text that VisibleText
// would return unchanged.
bool IsVisibleAsIs(std::u16string_view text) { return FirstUnitToLookAt(text) == text.size(); }

std::u16string VisibleText(std::u16string_view text) {
    const std::size_t asIs = FirstUnitToLookAt(text);
    std::u16string out;
    out.reserve(text.size());
    out.assign(text.substr(0, asIs));
    for (std::size_t i = asIs; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsSurrogatePairAt(text, i)) {
            const char32_t c = CodePointOfPair(unit, text[i + 1]);
            if (IsNoText(c)) {
                AppendCodePoint(out, c);
            } else {
                out += unit;
                out += text[i + 1];
            }
            // Steps over the low half, which would otherwise be taken for an unpaired surrogate.
            ++i;
        } else if (IsSurrogate(unit) || IsNoText(unit)) {
            AppendCodePoint(out, unit);
        } else {
            out += unit;
        }
    }
    return out;
}

// Gathered in a small buffer and added to out a buffer at a time: a body's
// text goes through here character by character.
void AppendHtmlText(std::string& out, std::u16string_view text) {
    char buffer[512];
    std::size_t used = 0;
    const auto put = [&](const char* bytes, std::size_t count) {
        std::memcpy(buffer + used, bytes, count);
        used += count;
    };
    const auto appendCode = [&](char32_t c) {
        char code[16];
        put(code, static_cast<std::size_t>(std::snprintf(code, sizeof code, "[U+%04X]", static_cast<unsigned>(c))));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Nothing further down checks for room, so each pass must start with at least 16 bytes
        // free; that is why the buffer is emptied once more than 496 are used.
        if (used > sizeof buffer - 16) {  // room for the longest: "[U+10FFFF]"
            out.append(buffer, used);
            used = 0;
        }
        const char16_t unit = text[i];
        if (unit < 0x80 && !IsNoText(unit)) {
            // These five must stay the same as in HtmlEscape, whose result this function has to
            // match.
            switch (unit) {
            case u'&': put("&amp;", 5); break;
            case u'<': put("&lt;", 4); break;
            case u'>': put("&gt;", 4); break;
            case u'"': put("&quot;", 6); break;
            case u'\'': put("&#39;", 5); break;
            default: buffer[used++] = static_cast<char>(unit);
            }
        } else if (IsSurrogatePairAt(text, i)) {
            const char32_t c = CodePointOfPair(unit, text[i + 1]);
            if (IsNoText(c))
                appendCode(c);
            else
                used += PutUtf8(buffer + used, c);
            ++i;
        } else if (IsSurrogate(unit) || IsNoText(unit)) {
            appendCode(unit);
        } else {
            used += PutUtf8(buffer + used, unit);
        }
    }
    out.append(buffer, used);
}

std::string HtmlEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Going byte by byte is enough: in UTF-8 every byte of a character beyond ASCII is 0x80 or
    // above, so none can look like one of these five.
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string UrlEncodePath(std::string_view utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : utf8) {
        // As a signed char, a byte such as 0xC3 would be negative and index outside kHex;
        // unsigned, it gives "%C3". The percent sign is encoded too, so a path must come in
        // unencoded.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
