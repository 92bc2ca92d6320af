#include "cli/LineFitting.h"

#include <algorithm>
#include <vector>

namespace {

// One character: its bytes in the text and its code point.
struct Glyph {
    std::size_t begin;
    std::size_t end;
    char32_t code;
};

std::vector<Glyph> Glyphs(std::string_view text) {
    std::vector<Glyph> glyphs;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + length > text.size()) length = 1;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        glyphs.push_back({i, i + length, code});
        i += length;
    }
    return glyphs;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

int Width(char32_t c) {
    if (c < 0x20 || (c >= 0x300 && c <= 0x36F) || c == 0x200B) return 0;
    return IsWide(c) ? 2 : 1;
}

// Japanese that may not begin a line (closing marks, small kana, the long vowel) or end one.
bool MayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー」』）〕】〉》’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞ)]},.:;!?%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool MayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（〔【〈《‘“([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool IsPathSeparator(char32_t c) { return c == U'/' || c == U'\\'; }

// A piece of a line that stays whole, with the spaces after it.
struct Piece {
    std::size_t begin;
    std::size_t end;       // of the piece, its spaces excluded
    std::size_t spaceEnd;  // after the spaces that follow it
    int width;
};

// The pieces of a line: words, Japanese characters one by one, paths whole.
std::vector<Piece> Pieces(std::string_view line, const std::vector<Glyph>& glyphs) {
    // Words: runs between spaces.
    struct Word {
        std::size_t first;  // glyph indexes
        std::size_t last;
        bool path;
        bool endsColon;
    };
    std::vector<Word> words;
    for (std::size_t g = 0; g < glyphs.size();) {
        if (glyphs[g].code == U' ') {
            ++g;
            continue;
        }
        Word word {g, g, false, false};
        while (g < glyphs.size() && glyphs[g].code != U' ') {
            word.path = word.path || IsPathSeparator(glyphs[g].code);
            word.last = g++;
        }
        word.endsColon = glyphs[word.last].code == U':';
        words.push_back(word);
    }
    // A path runs on through its spaces until a word that ends in ":" or the line's end.
    std::vector<std::pair<std::size_t, std::size_t>> units;  // glyph ranges that stay whole or split by kind
    std::vector<bool> whole;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (!words[w].path) {
            units.push_back({words[w].first, words[w].last});
            whole.push_back(false);
            continue;
        }
        std::size_t end = w;
        while (!words[end].endsColon && end + 1 < words.size()) ++end;
        units.push_back({words[w].first, words[end].last});
        whole.push_back(true);
        w = end;
    }
    auto spacesAfter = [&](std::size_t lastGlyph) {
        std::size_t g = lastGlyph + 1;
        while (g < glyphs.size() && glyphs[g].code == U' ') ++g;
        return g < glyphs.size() ? glyphs[g].begin : line.size();
    };
    std::vector<Piece> pieces;
    for (std::size_t u = 0; u < units.size(); ++u) {
        const auto [first, last] = units[u];
        std::size_t start = first;
        int width = 0;
        for (std::size_t g = first; g <= last; ++g) {
            width += Width(glyphs[g].code);
            const bool atEnd = g == last;
            // Between two characters of which one is Japanese, a line may break.
            const bool breakAfter = !atEnd && !whole[u] && (IsWide(glyphs[g].code) || IsWide(glyphs[g + 1].code)) &&
                                    !MayNotEndLine(glyphs[g].code) && !MayNotStartLine(glyphs[g + 1].code);
            if (atEnd || breakAfter) {
                pieces.push_back({glyphs[start].begin, glyphs[g].end, atEnd ? spacesAfter(g) : glyphs[g].end, width});
                start = g + 1;
                width = 0;
            }
        }
    }
    return pieces;
}

// Where the lines a line continues on start: two columns in from an indented
// line (an item of a list); under the value of a "label:  value" line, or of
// "pelorin: reason"; at the left edge for a sentence.
std::size_t ContinuationIndent(std::string_view line, const std::vector<Glyph>& glyphs, std::size_t indent, int width) {
    const auto most = static_cast<std::size_t>(width / 2);
    if (indent > 0) return std::min(indent + 2, most);
    int column = 0;
    for (std::size_t g = 0; g + 1 < glyphs.size() && column < width / 2; ++g) {
        column += Width(glyphs[g].code);
        if (glyphs[g].code != U':' || glyphs[g + 1].code != U' ') continue;
        std::size_t value = glyphs[g + 1].begin;
        while (value < line.size() && line[value] == ' ') ++value;
        const int valueColumn = DisplayWidth(line.substr(0, value));
        return valueColumn < width / 2 ? static_cast<std::size_t>(valueColumn) : 0;
    }
    return 0;
}

void FitLine(std::string_view line, int width, std::string& out) {
    const std::vector<Glyph> glyphs = Glyphs(line);
    int total = 0;
    for (const Glyph& glyph : glyphs) total += Width(glyph.code);
    if (total <= width || line.find('\r') != std::string_view::npos) {
        out += line;
        return;
    }
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') ++indent;
    const std::string continuation(ContinuationIndent(line, glyphs, indent, width), ' ');
    out.append(line.substr(0, indent));
    int column = static_cast<int>(indent);
    bool lineHasPiece = false;
    for (const Piece& piece : Pieces(line, glyphs)) {
        if (lineHasPiece && column + piece.width > width) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += '\n';
            out += continuation;
            column = static_cast<int>(continuation.size());
            lineHasPiece = false;
        }
        out.append(line.substr(piece.begin, piece.end - piece.begin));
        column += piece.width;
        lineHasPiece = true;
        // The spaces after a piece go with it unless the line breaks there.
        const std::string_view spaces = line.substr(piece.end, piece.spaceEnd - piece.end);
        if (!spaces.empty()) {
            out.append(spaces);
            column += static_cast<int>(spaces.size());
        }
    }
    // Spaces left at a break or at the end would show as nothing but may wrap a console.
    while (!out.empty() && out.back() == ' ') out.pop_back();
}

int& ScreenWidth() {
    static int width = 0;
    return width;
}

}  // namespace

int DisplayWidth(std::string_view text) {
    int width = 0;
    for (const Glyph& glyph : Glyphs(text)) width += Width(glyph.code);
    return width;
}

std::string PadToColumn(std::string_view text, int column) {
    std::string padded(text);
    padded.append(static_cast<std::size_t>(std::max(1, column - DisplayWidth(text))), ' ');
    return padded;
}

std::string FitLines(std::string_view text, int width) {
    if (width <= 0) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        FitLine(line, width, out);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

void SetScreenWidth(int width) { ScreenWidth() = width; }

std::string FitToScreen(std::string_view text) { return FitLines(text, ScreenWidth()); }
