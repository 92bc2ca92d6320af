#include "export/MarkdownText.h"

#include "platform/Utf8.h"

namespace {

void AppendInline(std::string& out, char16_t c) {
    switch (c) {
    case u'\\': out += "\\\\"; return;
    case u'`': out += "\\`"; return;
    case u'*': out += "\\*"; return;
    case u'_': out += "\\_"; return;
    case u'[': out += "\\["; return;
    case u']': out += "\\]"; return;
    case u'#': out += "\\#"; return;
    case u'<': out += "&lt;"; return;
    case u'>': out += "&gt;"; return;
    case u'&': out += "&amp;"; return;
    // Python-Markdown keeps the backslash of these two, so they are references.
    case u'|': out += "&#124;"; return;
    case u'~': out += "&#126;"; return;
    default: break;
    }
    out += Utf16ToUtf8(std::u16string_view(&c, 1));
}

void AppendInline(std::string& out, const std::u16string& text, std::size_t from = 0) {
    std::size_t at = from;
    while (at < text.size()) {
        // A surrogate pair goes to UTF-8 whole.
        const bool pair = text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size();
        if (pair) {
            out += Utf16ToUtf8(std::u16string_view(text.data() + at, 2));
            at += 2;
        } else {
            AppendInline(out, text[at++]);
        }
    }
}

// A line's text before its first pictograph decides how its start is read.
void AppendLineStart(std::string& out, const std::u16string& text) {
    std::size_t at = 0;
    // Leading blanks would indent a code block or a list's continuation.
    for (; at < text.size() && (text[at] == u' ' || text[at] == u'\t'); ++at)
        out += text[at] == u' ' ? "&#32;" : "&#9;";
    if (at < text.size()) {
        const char16_t first = text[at];
        if (first == u'-' || first == u'+') {  // a list item, a thematic break, a setext underline
            out += '\\';
            out += static_cast<char>(first);
            ++at;
        } else if (first == u'=') {  // a setext underline
            out += "&#61;";
            ++at;
        } else if (first >= u'0' && first <= u'9') {  // "1. " or "1) " opens an ordered list
            std::size_t digits = at;
            while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9') ++digits;
            if (digits < text.size() && (text[digits] == u'.' || text[digits] == u')')) {
                for (; at < digits; ++at) out += static_cast<char>(text[at]);
                out += '\\';
                out += static_cast<char>(text[at++]);
            }
        }
    }
    AppendInline(out, text, at);
}

}  // namespace

std::string MarkdownInline(const std::u16string& text) {
    std::string out;
    AppendLineStart(out, text);
    return out;
}

std::string MarkdownBody(const std::vector<BodyPiece>& body) {
    std::vector<std::string> lines(1);
    std::u16string lineText;    // the line's text up to its first pictograph
    bool lineHasStart = false;  // the line start has been written
    auto startLine = [&]() {
        if (!lineHasStart) {
            AppendLineStart(lines.back(), lineText);
            lineText.clear();
            lineHasStart = true;
        }
    };
    for (const BodyPiece& piece : body) {
        switch (piece.kind) {
        case BodyPiece::Kind::Text:
            if (lineHasStart)
                AppendInline(lines.back(), piece.text);
            else
                lineText += piece.text;
            break;
        case BodyPiece::Kind::Pictograph:
            startLine();
            lines.back() += Utf16ToUtf8(PictographPlaceholder(piece.pictograph));
            break;
        case BodyPiece::Kind::LineBreak:
            startLine();
            lines.emplace_back();
            lineHasStart = false;
            break;
        }
    }
    startLine();
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 == lines.size()) break;
        // A hard break only between two lines of one paragraph: trailing blanks
        // before an empty line would stay in the paragraph's text.
        out += !lines[i].empty() && !lines[i + 1].empty() ? "  \n" : "\n";
    }
    return out;
}
