#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "diary/DayFormat.h"
#include "export/HtmlBook.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct BookDay {
    VariantDate day;
    std::string title;
    std::string monthStart;
    std::string yearStart;
    std::string body;  // shared by both pages
    std::string end;
    std::string MonthArticle() const { return monthStart + body + end; }
    std::string YearArticle() const { return yearStart + body + end; }
};

std::vector<BookDay> DaysOf(const std::vector<std::array<int, 3>>& dates, std::size_t articleBytes) {
    std::vector<BookDay> days;
    for (const auto& [year, month, day] : dates) {
        const VariantDate date = VariantDate::FromDay(year, month, day);
        const std::string key = FormatDay(date);
        const std::string filler(articleBytes, 'x');
        days.push_back(
            {date, "title " + key, "<article>month " + key, "<article>year " + key, key + filler, "</article>\n"});
    }
    return days;
}

// Writes the book of the days into a fresh folder with their years' folders.
void WriteBook(const TempFolder& temp, const std::vector<BookDay>& days) {
    for (const BookDay& day : days) fs::create_directories(temp.Path() / std::to_string(day.day.Year()));
    CHtmlBook book(temp.FolderText());
    for (const BookDay& day : days) book.AddDay(day.day, day.title, {day.monthStart, day.yearStart, day.body, day.end});
    book.Finish();
}

// A month's page: its head (with the days' titles in order) and right after
// it every article of the month, once, in order, then the page's end.
void ExpectMonthPage(const std::string& page, const std::vector<const BookDay*>& days) {
    ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    const std::size_t headEnd = page.find("</header>\n");
    ASSERT_NE(headEnd, std::string::npos);
    std::size_t at = 0;
    for (const BookDay* day : days) {
        at = page.find(day->title, at);
        EXPECT_LT(at, headEnd) << day->title;
    }
    std::string articles;
    for (const BookDay* day : days) articles += day->MonthArticle();
    const std::size_t start = headEnd + 10;
    EXPECT_EQ(page.compare(start, articles.size(), articles), 0);
    const std::string end = page.substr(start + std::min(articles.size(), page.size() - start));
    EXPECT_EQ(end.rfind("</main>\n", 0), 0u) << end;
    EXPECT_EQ(end.substr(end.size() - 8), "</html>\n");
}

// A year's page: its head (with its months and their days), nothing but
// spaces between it and the first month, every article of the year once, in
// order, then the page's end.
void ExpectYearPage(const std::string& page, const std::vector<const BookDay*>& days,
                    const std::vector<std::string>& monthLines) {
    ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    const std::size_t headEnd = page.find("</header>");
    const std::size_t firstMonth = page.find("<section class=\"month\"");
    ASSERT_NE(headEnd, std::string::npos);
    ASSERT_NE(firstMonth, std::string::npos);
    EXPECT_EQ(page.substr(headEnd + 9, firstMonth - headEnd - 9).find_first_not_of(' '), firstMonth - headEnd - 10)
        << "only spaces, then the line break";
    for (const std::string& line : monthLines) EXPECT_LT(page.find(line), headEnd) << line;
    std::size_t at = firstMonth;
    for (const BookDay* day : days) {
        const std::string article = day->YearArticle();
        const std::size_t found = page.find(article, at);
        ASSERT_NE(found, std::string::npos) << day->title;
        EXPECT_EQ(page.find(article, found + 1), std::string::npos) << day->title;
        at = found + article.size();
    }
    EXPECT_EQ(page.substr(at), "</section>\n</main>\n<script src=\"../pelorin.js\"></script>\n</body>\n</html>\n");
}

std::vector<const BookDay*> DaysIn(const std::vector<BookDay>& days, int year, int month) {
    std::vector<const BookDay*> found;
    for (const BookDay& day : days)
        if (day.day.Year() == year && (month == 0 || day.day.Month() == month)) found.push_back(&day);
    return found;
}

// Small months wait in memory for their heads; one larger than that is
// written as it comes and given its head at its end. Both must come out whole.
TEST(HtmlBookTest, EveryPageHasItsHeadFirstAndEveryDayOnceInOrder) {
    struct Case {
        const char* name;
        std::size_t articleBytes;
    };
    const Case cases[] = {{"small days", 100}, {"a month larger than memory holds", 48 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        std::vector<std::array<int, 3>> dates = {{2023, 12, 30}, {2023, 12, 31}, {2024, 1, 5}, {2024, 2, 29}};
        for (int day = 1; day <= 31; ++day) dates.push_back({2024, 3, day});
        const std::vector<BookDay> days = DaysOf(dates, c.articleBytes);
        WriteBook(temp, days);

        ExpectMonthPage(ReadFileBytes(temp.Path() / "2023" / "2023-12.html"), DaysIn(days, 2023, 12));
        ExpectMonthPage(ReadFileBytes(temp.Path() / "2024" / "2024-01.html"), DaysIn(days, 2024, 1));
        ExpectMonthPage(ReadFileBytes(temp.Path() / "2024" / "2024-03.html"), DaysIn(days, 2024, 3));
        const std::string first = ReadFileBytes(temp.Path() / "2023" / "index.html");
        const std::string second = ReadFileBytes(temp.Path() / "2024" / "index.html");
        ExpectYearPage(first, DaysIn(days, 2023, 0), {"12月</a> <span class=\"count\">2日</span>"});
        ExpectYearPage(second, DaysIn(days, 2024, 0),
                       {"1月</a> <span class=\"count\">1日</span>", "2月</a> <span class=\"count\">1日</span>",
                        "3月</a> <span class=\"count\">31日</span>", "<span class=\"count\">33日</span>"});
        EXPECT_NE(first.find("href=\"../2024/index.html\""), std::string::npos) << "the next year";
        EXPECT_EQ(second.find("rel=\"next\""), std::string::npos) << "no year after the last";
        EXPECT_NE(second.find("href=\"../2023/index.html\""), std::string::npos) << "the year before";
    }
}

}  // namespace
