#pragma once

#include <string>
#include <string_view>
#include <vector>

// A day's body as the exports show it, read from the body form that every
// entry holds (m_strBody: each text cell its characters and an attribute
// letter, each pictograph its character and "L"): runs of text of one
// attribute, pictographs by their code, and line breaks.
struct BodyPiece {
    enum class Kind { Text, Pictograph, LineBreak };
    Kind kind = Kind::Text;
    std::u16string text;  // Text: the characters, no line break among them
    int attribute = 0;    // Text: 0 to 255
    int pictograph = 0;   // Pictograph: the code 0 to 99
};

inline constexpr int kPictographCodeCount = 100;

// The pictograph code 0 to 99 whose character in the body form is c, or -1.
int PictographCodeOfCharacter(char16_t c);

// Reads the body as (character, letter) pairs, a character being one UTF-16
// unit or a surrogate pair: "L" after a pictograph character is a pictograph,
// any other letter A+0 to A+255 the attribute of a text cell. CR LF, CR and LF
// are each one line break. A unit that no letter follows is text of
// attribute 0, so that nothing of a body that is not clean pairs is lost.
std::vector<BodyPiece> ParseBody(const std::u16string& body);

// A piece as ParseBody makes it, lent for one call: its text lies in a
// buffer that the next piece reuses.
struct BodyPieceView {
    BodyPiece::Kind kind = BodyPiece::Kind::Text;
    std::u16string_view text;
    int attribute = 0;
    int pictograph = 0;
};

class BodyPieceVisitor {
public:
    virtual void Piece(const BodyPieceView& piece) = 0;

protected:
    ~BodyPieceVisitor() = default;
};

// Hands visitor each piece that ParseBody makes of body, in order, without
// making them: one buffer for every run of text instead of a string each.
void ForEachBodyPiece(const std::u16string& body, BodyPieceVisitor& visitor);

// The text a reader sees: line breaks as "\n", pictographs as
// "[絵文字:N]", attributes dropped; for search and plain formats.
std::u16string PlainBodyText(const std::vector<BodyPiece>& pieces);
// The same text read straight from the body form, without its pieces.
std::u16string PlainBodyText(const std::u16string& body);

// "[絵文字:N]"
std::u16string PictographPlaceholder(int code);
