#pragma once

// A diary converted into a backup, for the tests of verify: the checking
// itself and the command that words what it finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "checking/VerifyBackup.h"
#include "cli/ConvertCommand.h"
#include "cli/VerifyCommand.h"
#include "diary/Settings.h"
#include "oldformat/OldFormatWriter.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/Patterns.h"
#include "tests/support/TempFolder.h"

// Three days of January 2008, the first with an attachment, written and then
// converted into the output folder.
class ConvertedDiary {
public:
    ConvertedDiary() : diary(temp.Path() / "source") {
        std::filesystem::create_directories(diary.Root());
        std::filesystem::create_directories(Output());
        diary.WriteBook();
        options.sourceFolder = FolderTextOf(diary.Root());
        options.outputFolder = FolderTextOf(Output());
        for (int d = 1; d <= 3; ++d) {
            OldDay day;
            day.title = u"日記";  // 2 units: title at offset 8, marks at 12, body length at 32
            for (int m = 0; m < 5; ++m) day.marks[m] = d + m;
            day.cells = TextCells(u"本文です");
            if (d == 1) day.slots[0] = {u"a.bin", u"メモ"};
            diary.WriteDay(2008, 1, d, day);
        }
        diary.WriteAttachment(2008, 1, u"a.bin", Pattern(300, 3));
    }

    int Convert() {
        return Capture([&](std::FILE* m, std::ostream& o) { return RunConvertCommand(options, m, o, false); }).status;
    }
    CommandResult Verify() {
        return Capture([&](std::FILE* m, std::ostream& o) { return RunVerifyCommand(options, m, o); });
    }
    VerifyReport Report(const VariantDate& from = VariantDate::FromDay(2008, 1, 1),
                        const VariantDate& to = VariantDate::FromDay(2008, 1, 31)) {
        CSourceFolder source(options.sourceFolder);
        return VerifyBackup(source, options.outputFolder, diary.DiaryKey(), ConversionSettings {}.backupKey, from, to);
    }
    std::filesystem::path Output() const { return temp.Path() / "output"; }
    std::filesystem::path DayFile(int day) const {
        return Output() / "Diary1" / ("200801" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ".dat");
    }
    void FlipByte(const std::filesystem::path& path, std::size_t offset) {
        std::string bytes = ReadFileBytes(path);
        ASSERT_LT(offset, bytes.size());
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x01);
        WriteFileBytes(path, bytes);
    }

    TempFolder temp;
    OldDiaryFolder diary;
    CommandOptions options;
};
