/*
 * Checks how the body form of a diary text is split into pieces. In that form a character is
 * followed by a letter whose distance from A is its attribute, and ParseBody joins neighbours of
 * equal attribute into runs while setting pictographs and line breaks apart. PlainBodyText accepts
 * either the raw body or the parsed pieces, and the tests hold the two ways to the same result.
 */
#include "export/BodyModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "source/BodyText.h"

namespace {

using Kind = BodyPiece::Kind;

BodyPiece Text(std::u16string text, int attribute = 0) { return {Kind::Text, std::move(text), attribute, 0}; }
BodyPiece Picto(int code) { return {Kind::Pictograph, {}, 0, code}; }
BodyPiece Break() { return {Kind::LineBreak, {}, 0, 0}; }

// The body form of a pictograph as the reader writes it.
std::u16string PictographForm(int code) {
    // L is 11 letters after A, so a pictograph is a character of this range with attribute 11.
    // Either sign alone is not enough: the same character with another letter, or L after an
    // ordinary character, is text.
    return std::u16string(1, static_cast<char16_t>(0x3041 + MapPictographCode(code))) + u"L";
}

// Turns pieces into one string, so that a failed comparison prints both sides readably.
std::string Describe(const std::vector<BodyPiece>& pieces) {
    std::string out;
    for (const BodyPiece& piece : pieces) {
        switch (piece.kind) {
        case Kind::Text:
            out += "text(" + std::to_string(piece.attribute) + ":";
            for (const char16_t c : piece.text)
                out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(c);
            out += ") ";
            break;
        case Kind::Pictograph: out += "picto(" + std::to_string(piece.pictograph) + ") "; break;
        case Kind::LineBreak: out += "break "; break;
        }
    }
    return out;
}

TEST(BodyModelTest, ReadsCellsIntoRunsPictographsAndLineBreaks) {
    struct Case {
        const char* what;
        std::u16string body;
        std::vector<BodyPiece> expected;
    };
    // In aAbBcB the letter A gives attribute 0 and B gives 1, so b and c join in one run apart
    // from a. A surrogate pair takes a single letter after its second half, and a unit with no
    // letter after it stays text.
    const Case cases[] = {
        {"empty", u"", {}},
        {"one run", u"aAbAcA", {Text(u"abc")}},
        {"attributes split runs", u"aAbBcB\u65e5A", {Text(u"a"), Text(u"bc", 1), Text(u"\u65e5")}},
        {"attribute 255", std::u16string(u"x") + static_cast<char16_t>(0x41 + 255), {Text(u"x", 255)}},
        {"CR LF is one break", u"aA\rA\nAbA", {Text(u"a"), Break(), Text(u"b")}},
        {"CR LF of other attributes", u"aA\rC\nDbA", {Text(u"a"), Break(), Text(u"b")}},
        {"lone LF and lone CR", u"aA\nA\rAbA", {Text(u"a"), Break(), Break(), Text(u"b")}},
        {"CR CR LF", u"\rA\rA\nA", {Break(), Break()}},
        {"pictograph", u"aA" + PictographForm(17) + u"bA", {Text(u"a"), Picto(17), Text(u"b")}},
        {"pictograph breaks a CR LF", u"\rA" + PictographForm(0) + u"\nA", {Break(), Picto(0), Break()}},
        {"attribute 11 on an ordinary character", u"xLyL", {Text(u"xy", 11)}},
        {"surrogate pair", u"\U0001F600B", {Text(u"\U0001F600", 1)}},
        {"surrogate pair before L is text", u"\U0001F600L", {Text(u"\U0001F600", 11)}},
        {"trailing unit without letter", u"aAz", {Text(u"az")}},
        {"no letter after a unit", u"a\u3042\u3043", {Text(u"a\u3042\u3043")}},
    };
    for (const Case& c : cases) {
        const auto pieces = ParseBody(c.body);
        EXPECT_EQ(Describe(pieces), Describe(c.expected)) << c.what;
        EXPECT_EQ(PlainBodyText(c.body), PlainBodyText(c.expected)) << c.what;
    }
}

TEST(BodyModelTest, EveryPictographCodeComesBack) {
    std::set<int> characters;
    // Each code goes to its character and back. The set also catches two codes that share a
    // character, which reading back could not tell apart.
    for (int code = 0; code < kPictographCodeCount; ++code) {
        const auto pieces = ParseBody(PictographForm(code));
        ASSERT_EQ(pieces.size(), 1u) << code;
        EXPECT_EQ(pieces[0].kind, Kind::Pictograph) << code;
        EXPECT_EQ(pieces[0].pictograph, code);
        characters.insert(MapPictographCode(code));
    }
    EXPECT_EQ(characters.size(), static_cast<std::size_t>(kPictographCodeCount)) << "two codes share a character";
    // Characters of the range that are no pictograph stay text, even before "L".
    const char16_t notPictograph = 0x3041;  // number 0 is no code's
    EXPECT_EQ(PictographCodeOfCharacter(notPictograph), -1);
    EXPECT_EQ(Describe(ParseBody(std::u16string(1, notPictograph) + u"L")),
              Describe({Text(std::u16string(1, notPictograph), 11)}));
}

// Bodies that are no clean pairs (a letter alone, two characters in a cell)
// are read as they fall, and no unit of text is lost on the way.
TEST(BodyModelTest, AnyBodyIsReadWithoutLosingText) {
    // A fixed seed gives the same bodies on each run, so the round number printed on failure is
    // enough to find the body again. The unsigned arithmetic wraps by definition.
    std::uint32_t state = 12345;
    auto next = [&state]() { return state = state * 1103515245u + 12345u; };
    // Letters, CR, LF, characters of the pictograph range and both halves of a surrogate pair, so
    // chance also makes broken pairs and stray letters.
    const char16_t units[] = {u'A', u'L', u'B', u'\r', u'\n', u'x', 0x3041 + 61, 0x3041 + 1, 0xD83D, 0xDE00, 0x65E5};
    for (int round = 0; round < 2000; ++round) {
        std::u16string body;
        // Lengths run from 0 to 23. The shift drops the low bits, which repeat after few steps in
        // this kind of generator.
        for (std::uint32_t length = next() % 24; length > 0; --length) body += units[(next() >> 8) % std::size(units)];
        const auto pieces = ParseBody(body);
        std::size_t characterUnits = 0;
        for (const BodyPiece& piece : pieces) {
            // Counts the units each piece can stand for, leaving out attribute letters. A body of
            // 5 units must reach at least 3.
            if (piece.kind == Kind::Text) characterUnits += piece.text.size();
            if (piece.kind == Kind::Pictograph) characterUnits += 1;
            if (piece.kind == Kind::LineBreak) characterUnits += 2;  // CR LF at most
        }
        // At most one letter follows each character: half the units at least are shown.
        EXPECT_GE(characterUnits, (body.size() + 1) / 2) << round;
        // Read straight from the body form, the text is what the pieces show.
        EXPECT_EQ(PlainBodyText(body), PlainBodyText(pieces)) << round;
    }
}

TEST(BodyModelTest, PlainTextShowsPlaceholdersAndLineBreaks) {
    // The attribute B on the first letter leaves no trace in plain text, CR LF becomes a single
    // newline, and the placeholder carries the pictograph's code.
    const auto pieces = ParseBody(u"aB\rA\nA" + PictographForm(42) + u"bA");
    EXPECT_EQ(PlainBodyText(pieces), u"a\n[絵文字:42]b");
}

}  // namespace
