#include "export/BodyModel.h"

#include <array>

#include "platform/Utf16.h"
#include "source/BodyText.h"

namespace {

constexpr char16_t kFirstPictograph = 0x3041;
constexpr char16_t kPictographLetter = u'L';
constexpr char16_t kFirstAttributeLetter = 0x41;
constexpr int kAttributeCount = 256;

// The reader's table turned round: the pictograph character back to its code.
std::array<signed char, 256> BuildCodeOfNumber() {
    std::array<signed char, 256> codes;
    codes.fill(-1);
    for (int code = 0; code < kPictographCodeCount; ++code) {
        const int number = MapPictographCode(code);
        if (number >= 0 && number < 256) codes[static_cast<std::size_t>(number)] = static_cast<signed char>(code);
    }
    return codes;
}

class PieceBuilder {
public:
    void Text(std::u16string_view characters, int attribute) {
        for (const char16_t c : characters) {
            if (c == u'\n' && m_bAfterCr) {
                m_bAfterCr = false;  // the LF of a CR LF
                continue;
            }
            m_bAfterCr = c == u'\r';
            if (c == u'\r' || c == u'\n') {
                m_pieces.push_back({BodyPiece::Kind::LineBreak, {}, 0, 0});
                continue;
            }
            if (m_pieces.empty() || m_pieces.back().kind != BodyPiece::Kind::Text ||
                m_pieces.back().attribute != attribute)
                m_pieces.push_back({BodyPiece::Kind::Text, {}, attribute, 0});
            m_pieces.back().text += c;
        }
    }
    // Every other unit of cells from first to end, each a unit that is no
    // line break or surrogate, all of one attribute.
    void Units(const char16_t* first, const char16_t* end, int attribute) {
        m_bAfterCr = false;
        if (m_pieces.empty() || m_pieces.back().kind != BodyPiece::Kind::Text || m_pieces.back().attribute != attribute)
            m_pieces.push_back({BodyPiece::Kind::Text, {}, attribute, 0});
        std::u16string& text = m_pieces.back().text;
        text.reserve(text.size() + static_cast<std::size_t>(end - first) / 2);
        for (const char16_t* cell = first; cell < end; cell += 2) text += *cell;
    }
    void Pictograph(int code) {
        m_bAfterCr = false;
        m_pieces.push_back({BodyPiece::Kind::Pictograph, {}, 0, code});
    }
    std::vector<BodyPiece> Take() { return std::move(m_pieces); }

private:
    std::vector<BodyPiece> m_pieces;
    bool m_bAfterCr = false;
};

}  // namespace

int PictographCodeOfCharacter(char16_t c) {
    static const std::array<signed char, 256> codes = BuildCodeOfNumber();
    if (c < kFirstPictograph || c >= kFirstPictograph + 256) return -1;
    return codes[c - kFirstPictograph];
}

std::vector<BodyPiece> ParseBody(const std::u16string& body) {
    PieceBuilder builder;
    const std::size_t size = body.size();
    std::size_t at = 0;
    // A unit and its attribute letter that Text would simply add to the piece.
    const auto plainCell = [&body](std::size_t at, char16_t letter) {
        const char16_t c = body[at];
        return !IsSurrogate(c) && c != u'\r' && c != u'\n' &&
               !(letter == kPictographLetter && PictographCodeOfCharacter(c) >= 0);
    };
    while (at < size) {
        const char16_t first = at + 1 < size ? body[at + 1] : 0;
        if (at + 1 < size && first >= kFirstAttributeLetter && first < kFirstAttributeLetter + kAttributeCount &&
            plainCell(at, first)) {
            // A run of such cells of one attribute goes in at once.
            std::size_t end = at + 2;
            while (end + 1 < size && body[end + 1] == first && plainCell(end, first)) end += 2;
            builder.Units(body.data() + at, body.data() + end, first - kFirstAttributeLetter);
            at = end;
            continue;
        }
        const std::size_t length = IsSurrogatePairAt(body, at) ? 2 : 1;
        const std::u16string_view characters(body.data() + at, length);
        const std::size_t letterAt = at + length;
        const char16_t letter = letterAt < size ? body[letterAt] : 0;
        if (letter == kPictographLetter && length == 1 && PictographCodeOfCharacter(body[at]) >= 0) {
            builder.Pictograph(PictographCodeOfCharacter(body[at]));
            at = letterAt + 1;
        } else if (letterAt < size && letter >= kFirstAttributeLetter &&
                   letter < kFirstAttributeLetter + kAttributeCount) {
            builder.Text(characters, letter - kFirstAttributeLetter);
            at = letterAt + 1;
        } else {
            builder.Text(characters, 0);
            at = letterAt;
        }
    }
    return builder.Take();
}

std::u16string PictographPlaceholder(int code) {
    std::u16string text = u"[絵文字:";
    for (const char c : std::to_string(code)) text += static_cast<char16_t>(c);
    return text + u"]";
}

std::u16string PlainBodyText(const std::vector<BodyPiece>& pieces) {
    std::u16string text;
    for (const BodyPiece& piece : pieces) {
        switch (piece.kind) {
        case BodyPiece::Kind::Text: text += piece.text; break;
        case BodyPiece::Kind::Pictograph: text += PictographPlaceholder(piece.pictograph); break;
        case BodyPiece::Kind::LineBreak: text += u'\n'; break;
        }
    }
    return text;
}
