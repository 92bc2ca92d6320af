#include "export/MarkdownText.h"

#include <algorithm>
#include <array>

#include "export/ExportText.h"
#include "platform/Utf16.h"
#include "platform/Utf8.h"

namespace {

enum class Place { Line, Label, Heading };

// What Python-Markdown strips from a paragraph's start and CommonMark from a
// line's ends (every kind of Unicode space, since Python's strip() takes them).
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

constexpr std::u16string_view kSpecialAscii = u"`*_[]<&#$~=%({^";

// ASCII that no position in the line's inside turns into markup.
constexpr std::array<bool, 0x80> AsciiAsItIs() {
    std::array<bool, 0x80> asItIs {};
    for (char16_t c = 0; c < 0x80; ++c)
        asItIs[c] = c != u'\\' && c != u'\t' && kSpecialAscii.find(c) == std::u16string_view::npos;
    return asItIs;
}
constexpr std::array<bool, 0x80> kAsciiAsItIs = AsciiAsItIs();

// A character that stands for itself anywhere inside the line: neither first
// nor last, nor an ordered list's marker, nor before a backslash.
bool StandsAsItIs(char16_t c) { return c < 0x80 ? kAsciiAsItIs[c] : !IsSurrogate(c); }

bool IsAsciiPunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiAlnum(char16_t c) { return IsAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsHexDigit(char16_t c) { return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

std::string Reference(char16_t c) { return "&#" + std::to_string(static_cast<unsigned>(c)) + ";"; }
std::string Backslashed(char16_t c) { return std::string("\\") + static_cast<char>(c); }

// Whether text from at on reads as the rest of an entity or numeric
// reference: "#123;", "#x1F;" or "name;".
bool StartsReference(std::u16string_view text, std::size_t at) {
    std::size_t end = at;
    bool (*digit)(char16_t) = IsAsciiAlnum;
    if (end < text.size() && text[end] == u'#') {
        ++end;
        digit = IsAsciiDigit;
        if (end < text.size() && (text[end] == u'x' || text[end] == u'X')) {
            ++end;
            digit = IsHexDigit;
        }
    }
    const std::size_t first = end;
    while (end < text.size() && digit(text[end])) ++end;
    return end > first && end < text.size() && text[end] == u';';
}

bool OnlyOf(std::u16string_view text, std::u16string_view allowed) {
    for (const char16_t c : text)
        if (allowed.find(c) == std::u16string_view::npos && !IsBlank(c)) return false;
    return true;
}

// Whether the character at must be escaped so that no two of a run of equal
// characters stand together unescaped: every other one, from the first.
bool BreaksRun(std::u16string_view text, std::size_t at) {
    std::size_t start = at;
    while (start > 0 && text[start - 1] == text[at]) --start;
    const bool inRun = start < at || (at + 1 < text.size() && text[at + 1] == text[at]);
    return inRun && (at - start) % 2 == 0;
}

// Whether the "{" at at and the "}" ending the line enclose no other "}":
// attributes that Python-Markdown's attr_list takes off a heading or a line.
bool ClosesLine(std::u16string_view text, std::size_t at) {
    std::size_t end = text.size();
    while (end > at + 1 && IsBlank(text[end - 1])) --end;
    return end > at + 1 && text[end - 1] == u'}' &&
           text.substr(at + 1, end - at - 2).find(u'}') == std::u16string_view::npos;
}

// A block that the line's first character would open: heading, quote, list
// item, thematic break, setext underline, table delimiter row.
std::string LineStart(std::u16string_view text) {
    const char16_t first = text[0];
    const bool blankAfter = text.size() == 1 || IsBlank(text[1]);
    if (first == u'#' || first == u'>') return Backslashed(first);
    if ((first == u'-' || first == u'+') && blankAfter) return Backslashed(first);
    if (first == u':' && blankAfter) return Reference(first);  // a definition list's definition
    if (first == u'-' && OnlyOf(text, u"-")) return Backslashed(first);
    if (first == u'=' && OnlyOf(text, u"=")) return Reference(first);
    const bool delimiterRow = OnlyOf(text, u"|-:") && text.find(u'-') != std::u16string_view::npos;
    if (delimiterRow) return first == u'-' ? Backslashed(first) : Reference(first);
    return "";
}

// A run of digits opening the line and then "." or ")" and a blank: where the
// marker of an ordered list item stands, npos when there is none.
std::size_t OrderedListMarker(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsAsciiDigit(text[at])) ++at;
    if (at == 0 || at >= text.size() || (text[at] != u'.' && text[at] != u')')) return std::u16string_view::npos;
    return at + 1 == text.size() || IsBlank(text[at + 1]) ? at : std::u16string_view::npos;
}

// "^id" closing a line: a block identifier that Obsidian hides.
bool IsBlockIdentifier(std::u16string_view text, std::size_t at) {
    if (at + 1 >= text.size()) return false;
    for (std::size_t i = at + 1; i < text.size(); ++i)
        if (!IsAsciiAlnum(text[i]) && text[i] != u'-') return false;
    return true;
}

std::string EscapeSpecial(std::u16string_view text, std::size_t at, Place place) {
    const char16_t c = text[at];
    const bool wordStart = at == 0 || IsBlank(text[at - 1]);
    const bool blankNext = at + 1 >= text.size() || IsBlank(text[at + 1]);
    switch (c) {
    case u'`':
    case u'*':
    case u'_':
    case u'[': return Backslashed(c);
    case u']': return place == Place::Label ? Backslashed(c) : "]";
    case u'<': return blankNext ? "<" : "&lt;";
    case u'&': return StartsReference(text, at + 1) ? "&amp;" : "&";
    case u'#': return wordStart && !blankNext && text[at + 1] != u'#' ? Backslashed(c) : "#";  // a tag
    case u'$': return Reference(c);
    case u'~': return Reference(c);  // GFM strikes through between single tildes too
    case u'=':
    case u'%': return BreaksRun(text, at) ? Reference(c) : std::string(1, char(c));
    case u'(': return BreaksRun(text, at) ? Backslashed(c) : "(";
    case u'{': return BreaksRun(text, at) || ClosesLine(text, at) ? Backslashed(c) : "{";
    case u'^': return wordStart && IsBlockIdentifier(text, at) ? Reference(c) : "^";
    default: return "";
    }
}

// The character at text[at] (no surrogate) as Markdown shows it, appended to out.
void EscapeInline(std::u16string_view text, std::size_t at, Place place, std::string& out) {
    const char16_t c = text[at];
    if (c < 0x80 && kSpecialAscii.find(c) != std::u16string_view::npos)
        out += EscapeSpecial(text, at, place);
    else
        AppendUtf8(out, c);
}

std::string Escape(std::u16string_view raw, Place place) {
    std::u16string visible;
    if (!IsVisibleAsIs(raw)) visible = VisibleText(raw);
    const std::u16string_view text = visible.empty() ? raw : std::u16string_view(visible);
    const std::size_t size = text.size();
    const std::size_t listMarker = place == Place::Line ? OrderedListMarker(text) : std::u16string_view::npos;
    const std::string lineStart = place == Place::Line && size > 0 ? LineStart(text) : "";
    std::size_t headingClose = size;  // the run of "#" that would close a heading
    if (place == Place::Heading)
        while (headingClose > 0 && text[headingClose - 1] == u'#') --headingClose;
    // Without a backslash each piece goes straight out; a backslash looks at the piece after it.
    const bool backslashes = text.find(u'\\') != std::u16string_view::npos;
    std::vector<std::string> pieces(backslashes ? size : 0);
    std::string out;
    out.reserve(3 * size);
    std::string piece;
    // Each character's piece goes straight out unless a backslash must see it first.
    std::string& into = backslashes ? piece : out;
    for (std::size_t at = 0; at < size; ++at) {
        const char16_t c = text[at];
        // Inside the line most characters stand for themselves (blanks too,
        // away from the ends): a run of them goes out whole.
        if (!backslashes && at > 0 && at != listMarker && StandsAsItIs(c)) {
            std::size_t end = at + 1;
            while (end < size && end != listMarker && StandsAsItIs(text[end])) ++end;
            if (end == size && IsBlank(text[end - 1])) --end;  // a blank ending the line is written as a reference
            if (end > at) {
                AppendUtf8Units(out, text.substr(at, end - at));
                at = end - 1;
                continue;
            }
        }
        const std::size_t pieceAt = at;
        piece.clear();
        const bool pair = IsHighSurrogate(c) && at + 1 < size;
        if (pair) {
            AppendUtf8(into, CodePointOfPair(c, text[at + 1]));  // VisibleText leaves no surrogate unpaired
            ++at;
        } else if (c == u'\t' || (IsBlank(c) && (at == 0 || at + 1 == size))) {
            into += Reference(c);
        } else if (at == 0 && !lineStart.empty()) {
            into += lineStart;
        } else if (at == listMarker || (c == u'#' && at >= headingClose)) {
            into += Backslashed(c);
        } else if (c != u'\\') {
            EscapeInline(text, at, place, into);
        }
        if (backslashes) pieces[pieceAt] = piece;
    }
    if (!backslashes) return out;
    // A backslash stays one only where what follows cannot make it an escape
    // (or, at the end, a hard line break).
    for (std::size_t at = 0; at < size; ++at) {
        if (text[at] == u'\\') {
            const std::string* next = nullptr;
            for (std::size_t after = at + 1; after < size && !next; ++after)
                if (!pieces[after].empty() || text[after] == u'\\') next = &pieces[after];
            const bool escape = !next || next->empty() || IsAsciiPunctuation((*next)[0]);
            out += escape ? "\\\\" : "\\";
        } else {
            out += pieces[at];
        }
    }
    return out;
}

}  // namespace

std::string MarkdownLine(std::u16string_view text) { return Escape(text, Place::Line); }

std::string MarkdownLabel(std::u16string_view text) { return Escape(text, Place::Label); }

std::string MarkdownHeading(std::u16string_view text) { return "# " + Escape(text, Place::Heading); }

std::string MarkdownBody(std::u16string_view plainText) {
    std::string out;
    out.reserve(plainText.size() * 3 + plainText.size() / 8);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(plainText.find(u'\n', start), plainText.size());
        out += Escape(plainText.substr(start, end - start), Place::Line);
        if (end == plainText.size()) break;
        const std::size_t next = std::min(plainText.find(u'\n', end + 1), plainText.size());
        // A hard break only between two lines of one paragraph: trailing blanks
        // before an empty line would stay in the paragraph's text.
        out += end > start && next > end + 1 ? "  \n" : "\n";
        start = end + 1;
    }
    return out;
}
