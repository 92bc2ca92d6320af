#pragma once

// A diary written by the test, for the tests of inspect: the checking itself
// and the command that words what it finds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "cli/CommandLine.h"
#include "oldformat/OldFormatWriter.h"
#include "tests/support/TempFolder.h"

class InspectedDiaryTest : public ::testing::Test {
protected:
    InspectedDiaryTest() : diary(temp.Path() / "source") {
        std::filesystem::create_directories(diary.Root());
        std::filesystem::create_directories(temp.Path() / "output");
        diary.WriteBook();
        options.sourceFolder = FolderTextOf(diary.Root());
        options.outputFolder = FolderTextOf(temp.Path() / "output");
    }

    void WriteDay(int year, int month, int day, const OldDay& content = Plain()) {
        diary.WriteDay(year, month, day, content);
    }
    static OldDay Plain() {
        OldDay content;
        content.title = u"日記";
        content.cells = TextCells(u"本文");
        return content;
    }
    // A damaged January 2, attachments found, missing and refused on January 1,
    // and day files on either side of January.
    void WriteMixedDiary() {
        OldDay first = Plain();
        first.slots[0] = {u"a.bin", u"一"};
        first.slots[1] = {u"gone.bin", u""};
        first.slots[2] = {u"..\\up.bin", u""};
        first.slots[3] = {u"b.bin", u""};
        WriteDay(2008, 1, 1, first);
        diary.WriteAttachment(2008, 1, u"a.bin", std::vector<std::uint8_t>(100, 1));
        diary.WriteAttachment(2008, 1, u"b.bin", std::vector<std::uint8_t>(23, 2));
        WriteDay(2008, 1, 2);
        WriteFileBytes(diary.DayFile(2008, 1, 2), ReadFileBytes(diary.DayFile(2008, 1, 2)).substr(0, 15));
        WriteDay(2008, 1, 31);
        WriteDay(2007, 12, 30);
        WriteDay(2008, 2, 1);
        std::filesystem::create_directories(diary.MonthFolder(2008, 2));
        WriteFileBytes(diary.MonthFolder(2008, 2) / "30.dat", "no such day");
        options.from = VariantDate::FromDay(2008, 1, 1);
        options.to = VariantDate::FromDay(2008, 1, 31);
    }

    TempFolder temp;
    OldDiaryFolder diary;
    CommandOptions options;
};
