#include "cli/TextOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// What the file holds so far; writing goes on at its end.
std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[256];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fseek(file, 0, SEEK_END);
    return text;
}

// A console must never be handed half a line (or half a character), and a
// line must not wait for the end of the run either.
TEST(TextOutputTest, AStreamWritesEachLineWhenItEndsAndTheRestWhenFlushed) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        TextStreamBuffer buffer(file);
        std::ostream out(&buffer);
        out << "日記"
            << "帳" << '\n'
            << "写真";
        EXPECT_EQ(Contents(file), "日記帳\n");
        out << ".bmp\nDays: " << 3;
        EXPECT_EQ(Contents(file), "日記帳\n写真.bmp\n");
        // A message written straight to the stream keeps its place between the lines.
        ASSERT_TRUE(WriteText(file, "コンバートが終了しました。\n"));
        out.flush();
        EXPECT_TRUE(out.good());
        EXPECT_EQ(Contents(file), "日記帳\n写真.bmp\nコンバートが終了しました。\nDays: 3");
        out << "\nlast";
    }
    // What is left is written when the buffer goes.
    EXPECT_EQ(Contents(file), "日記帳\n写真.bmp\nコンバートが終了しました。\nDays: 3\nlast");
    EXPECT_FALSE(IsTerminal(file));
    std::fclose(file);
}

}  // namespace

namespace {

struct VisibleCase {
    const char* what;
    std::string given;
    std::string shown;
};

}  // namespace

// A name from a diary must not set the terminal's title or colours, nor hide what follows it.
TEST(TextOutputTest, WhatIsNoTextIsShownVisiblyAndTextStaysAsItIs) {
    const VisibleCase cases[] = {
        {"text, Japanese, a line feed and a tab", "写真 106.bmp\tメモ\n", "写真 106.bmp\tメモ\n"},
        {"a title set by OSC", "a\x1b]0;owned\x07.jpg", "a[U+001B]]0;owned[U+0007].jpg"},
        {"a colour by CSI", "\x1b[31mred", "[U+001B][31mred"},
        {"a NUL, a carriage return, DEL", std::string("a\0b\rc\x7f", 6), "a[U+0000]b[U+000D]c[U+007F]"},
        {"a C1 control (CSI in one code point)",
         "x\xc2\x9b"
         "31m",
         "x[U+009B]31m"},
        {"the first code point past C1", "\xc2\xa0", "\xc2\xa0"},
        {"bytes that are no UTF-8", "a\xff\xc3(", "a\\xFF\\xC3("},
        {"a surrogate encoded as UTF-8", "\xed\xb2\x80", "\\xED\\xB2\\x80"},
        {"a sequence cut short at the end", "a\xe6\x97", "a\\xE6\\x97"},
        {"four bytes, the largest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    };
    for (const VisibleCase& c : cases) EXPECT_EQ(VisibleOnTerminal(c.given), c.shown) << c.what;
}

TEST(TextOutputTest, OnlyTheExactStreamGetsControlsAsGiven) {
    std::FILE* text = std::tmpfile();
    std::FILE* exact = std::tmpfile();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(exact, nullptr);
    SetExactOutput(exact);
    WriteText(text, "a\x1b[0m\n");
    WriteText(exact, "a\x1b[0m\n");
    SetExactOutput(nullptr);
    EXPECT_EQ(Contents(text), "a[U+001B][0m\n");
    EXPECT_EQ(Contents(exact), "a\x1b[0m\n");
    std::fclose(text);
    std::fclose(exact);
}
