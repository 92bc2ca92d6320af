#include "export/BodyModel.h"

#include <array>

#include "platform/Utf16.h"
#include "source/BodyText.h"

namespace {

constexpr char16_t kFirstPictograph = 0x3041;
constexpr char16_t kPictographLetter = u'L';
constexpr char16_t kFirstAttributeLetter = 0x41;
constexpr int kAttributeCount = 256;

bool IsAttributeLetter(char16_t c) { return c >= kFirstAttributeLetter && c < kFirstAttributeLetter + kAttributeCount; }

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

// Turns the body's cells into what a sink collects: each line break once (CR
// LF, CR and LF alike), text with its attribute, pictographs by their code.
template <class Sink>
class CellReader {
public:
    explicit CellReader(Sink& sink) : m_sink(sink) {}
    void Text(std::u16string_view characters, int attribute) {
        for (const char16_t c : characters) {
            if (c == u'\n' && m_bAfterCr) {
                m_bAfterCr = false;  // the LF of a CR LF
                continue;
            }
            m_bAfterCr = c == u'\r';
            if (c == u'\r' || c == u'\n')
                m_sink.LineBreak();
            else
                m_sink.Text(&c, &c + 1, 1, attribute);
        }
    }
    // Every other unit of cells from first to end, each a unit that is no
    // line break or surrogate, all of one attribute.
    void Units(const char16_t* first, const char16_t* end, int attribute) {
        m_bAfterCr = false;
        m_sink.Text(first, end, 2, attribute);
    }
    void Pictograph(int code) {
        m_bAfterCr = false;
        m_sink.Pictograph(code);
    }

private:
    Sink& m_sink;
    bool m_bAfterCr = false;
};

// Every step-th unit from first to end, added to text.
void AppendUnits(std::u16string& text, const char16_t* first, const char16_t* end, std::size_t step) {
    const std::size_t count = (static_cast<std::size_t>(end - first) + step - 1) / step;
    const std::size_t at = text.size();
    text.resize(at + count);
    char16_t* out = text.data() + at;
    for (const char16_t* cell = first; cell < end; cell += step) *out++ = *cell;
}

// The pieces, each handed over once whole: a run of text of one attribute
// gathers until something else comes.
class PieceViewSink {
public:
    static constexpr bool kKeepsAttributes = true;
    explicit PieceViewSink(BodyPieceVisitor& visitor) : m_visitor(visitor) {}
    void Text(const char16_t* first, const char16_t* end, std::size_t step, int attribute) {
        if (!m_run.empty() && attribute != m_nAttribute) EndRun();
        m_nAttribute = attribute;
        AppendUnits(m_run, first, end, step);
    }
    void LineBreak() {
        EndRun();
        m_visitor.Piece({BodyPiece::Kind::LineBreak, {}, 0, 0});
    }
    void Pictograph(int code) {
        EndRun();
        m_visitor.Piece({BodyPiece::Kind::Pictograph, {}, 0, code});
    }
    void EndRun() {
        if (m_run.empty()) return;
        m_visitor.Piece({BodyPiece::Kind::Text, m_run, m_nAttribute, 0});
        m_run.clear();
    }

private:
    BodyPieceVisitor& m_visitor;
    std::u16string m_run;
    int m_nAttribute = 0;
};

class PieceCollector final : public BodyPieceVisitor {
public:
    void Piece(const BodyPieceView& piece) override {
        pieces.push_back({piece.kind, std::u16string(piece.text), piece.attribute, piece.pictograph});
    }
    std::vector<BodyPiece> pieces;
};

// The text alone, as PlainBodyText makes it of the pieces.
class PlainTextSink {
public:
    static constexpr bool kKeepsAttributes = false;
    explicit PlainTextSink(std::size_t bodySize) { m_text.reserve(bodySize / 2 + 16); }
    void Text(const char16_t* first, const char16_t* end, std::size_t step, int) {
        AppendUnits(m_text, first, end, step);
    }
    void LineBreak() { m_text += u'\n'; }
    void Pictograph(int code) { m_text += PictographPlaceholder(code); }
    std::u16string Take() { return std::move(m_text); }

private:
    std::u16string m_text;
};

template <class Sink>
void ReadCells(const std::u16string& body, Sink& sink) {
    CellReader<Sink> builder(sink);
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
        if (at + 1 < size && IsAttributeLetter(first) && plainCell(at, first)) {
            // A run of such cells goes in at once: of one attribute, unless
            // the sink keeps none.
            std::size_t end = at + 2;
            if constexpr (Sink::kKeepsAttributes) {
                while (end + 1 < size && body[end + 1] == first && plainCell(end, first)) end += 2;
            } else {
                while (end + 1 < size && IsAttributeLetter(body[end + 1]) && plainCell(end, body[end + 1])) end += 2;
            }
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
        } else if (letterAt < size && IsAttributeLetter(letter)) {
            builder.Text(characters, letter - kFirstAttributeLetter);
            at = letterAt + 1;
        } else {
            builder.Text(characters, 0);
            at = letterAt;
        }
    }
}

}  // namespace

int PictographCodeOfCharacter(char16_t c) {
    static const std::array<signed char, 256> codes = BuildCodeOfNumber();
    if (c < kFirstPictograph || c >= kFirstPictograph + 256) return -1;
    return codes[c - kFirstPictograph];
}

void ForEachBodyPiece(const std::u16string& body, BodyPieceVisitor& visitor) {
    PieceViewSink sink(visitor);
    ReadCells(body, sink);
    sink.EndRun();
}

std::vector<BodyPiece> ParseBody(const std::u16string& body) {
    PieceCollector collector;
    ForEachBodyPiece(body, collector);
    return std::move(collector.pieces);
}

std::u16string PlainBodyText(const std::u16string& body) {
    PlainTextSink text(body.size());
    ReadCells(body, text);
    return text.Take();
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
