// The commands as a shell plumbs them: standard output or error closed, a pipe
// whose reader has gone, `2>&1 | head -3`. No command may be killed by its
// plumbing, convert still writes every day it can, and a command whose
// summary could not be written ends with status 3.

#include <gtest/gtest.h>

#include "tests/conditions/ConditionSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using Plumbing = ProgramSetting::Plumbing;

// Good days around damaged ones, enough for the messages and the summary to
// overflow a pipe (64 KB), so that a reader that goes early is always noticed.
class NoisyDiary {
public:
    explicit NoisyDiary(const fs::path& root) : m_folder(root) {
        fs::create_directories(root);
        m_folder.WriteBook();
        for (int year = 2022; year <= 2023; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= 28; ++day) {
                    OldDay content;
                    content.title = u"日記";
                    content.cells = TextCells(u"本文");
                    m_folder.WriteDay(year, month, day, content);
                    if (day % 7 == 0) {
                        m_good.insert(Key(year, month, day));
                    } else {
                        fs::resize_file(m_folder.DayFile(year, month, day), 10);  // damaged: ends inside the title
                    }
                }
            }
        }
    }
    const fs::path& Root() const { return m_folder.Root(); }
    const std::set<std::string>& GoodDays() const { return m_good; }

private:
    static std::string Key(int year, int month, int day) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d%02d%02d", year, month, day);
        return key;
    }
    OldDiaryFolder m_folder;
    std::set<std::string> m_good;
};

struct PlumbingCase {
    const char* name;
    Plumbing plumbing;
    int status;  // of every command: the diary's damaged days make it 1 where all output is written
};

const PlumbingCase kPlumbingCases[] = {
    {"OutputClosed", Plumbing::OutputClosed, 3},
    {"ErrorsClosed", Plumbing::ErrorsClosed, 1},
    {"OutputPipeReaderGone", Plumbing::OutputPipeClosed, 3},
    {"BothIntoHeadOfThreeLines", Plumbing::BothIntoPipeHead, 3},
};

class PlumbingTest : public ::testing::TestWithParam<PlumbingCase> {};

TEST_P(PlumbingTest, NoCommandIsKilledAndConvertWritesEveryGoodDay) {
    TempFolder temp;
    const NoisyDiary diary(temp.Path() / "diary");
    const fs::path checked = temp.Path() / "checked";
    fs::create_directories(checked);
    ASSERT_EQ(RunProgram({"convert", diary.Root().string(), checked.string()}).status, 1);

    ProgramSetting setting;
    setting.plumbing = GetParam().plumbing;
    const fs::path converted = temp.Path() / "converted";
    fs::create_directories(converted);
    const std::vector<std::vector<std::string>> commands {
        {"convert", diary.Root().string(), converted.string()},
        {"inspect", diary.Root().string()},
        {"inspect", diary.Root().string(), "--json"},
        {"verify", diary.Root().string(), checked.string()},
        {"verify", diary.Root().string(), checked.string(), "--json"},
        {"export", diary.Root().string(), (temp.Path() / "exported").string(), "--format", "markdown"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const ProgramResult program = RunProgram(args, setting);
        EXPECT_EQ(program.signal, 0);
        EXPECT_TRUE(program.exitedNormally);
        EXPECT_EQ(program.status, GetParam().status) << program.err;
    }
    // Every day that could come over came over, and only whole day files are there.
    std::map<std::string, DecodedDay> written;
    ASSERT_NO_THROW(written = DecodeDayFolder(converted));
    std::set<std::string> days;
    for (const auto& [key, day] : written) days.insert(key);
    EXPECT_EQ(days, diary.GoodDays());
    EXPECT_TRUE(fs::exists(temp.Path() / "exported" / "2023" / "2023-12-28.md"));
}

INSTANTIATE_TEST_SUITE_P(Conditions, PlumbingTest, ::testing::ValuesIn(kPlumbingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
