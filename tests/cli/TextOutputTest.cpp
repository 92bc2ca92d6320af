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
