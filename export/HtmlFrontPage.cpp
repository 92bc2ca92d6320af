/*
 * Builds the front page and the search page as HTML strings and appends them to the output file
 * given. The front page walks the days from the end, cuts them into runs of one year and then of
 * one month, and hands each run on as a pair of iterators, so no day is copied or sorted. This
 * rests on days being in date order: otherwise a year could get two sections with the same id.
 * Both pages share the header, the results block and the list of years.
 */
#include "export/HtmlFrontPage.h"

#include "diary/DayFormat.h"
#include "export/ExportText.h"
#include "export/HtmlPages.h"

namespace {

using DayIterator = std::vector<HtmlDay>::const_iterator;

// The title is held unescaped, so it is escaped here. The link starts from the export's folder,
// where the front page lies.
std::string DayItem(const HtmlDay& day) {
    return "<li id=\"" + DayId(day.date) + "\"><a href=\"" + DayPagePath(day.date) + "\"><time datetime=\"" +
           FormatDay(day.date) + "\">" + DayOfMonthText(day.date) + "</time> <span class=\"t\">" +
           HtmlEscape(day.title) + "</span></a></li>\n";
}

// One month's days, [first, last).
void WriteMonth(COutputFile& out, DayIterator first, DayIterator last) {
    // The range must hold at least one day, as year and month are read from its first.
    const int year = first->date.Year();
    const int month = first->date.Month();
    out.Append("<section class=\"month\" id=\"" + MonthId(year, month) + "\">\n<h3><a href=\"" +
               MonthPagePath(year, month) + "\">" + std::to_string(month) + "月</a> <span class=\"count\">" +
               std::to_string(last - first) + "日</span></h3>\n<ol class=\"days\">\n");
    for (DayIterator day = first; day != last; ++day) out.Append(DayItem(*day));
    out.Append("</ol>\n</section>\n");
}

// One year's days, [first, last), open when it is the latest.
void WriteYear(COutputFile& out, DayIterator first, DayIterator last, bool open) {
    const std::string year = std::to_string(first->date.Year());
    out.Append("<details class=\"year\" id=\"y" + year + "\"" + (open ? " open" : "") + ">\n<summary><h2>" + year +
               "年 <span class=\"count\">" + std::to_string(last - first) +
               "日</span></h2></summary>\n<p class=\"book\"><a href=\"" + YearPagePath(first->date.Year()) + "\">" +
               year + "年を通して読む</a></p>\n");
    while (first != last) {
        // Comparing months alone is enough because the range holds a single year. Days of 3
        // January, 9 January and 2 March give a range of two days and then one of one day.
        DayIterator monthEnd = first;
        while (monthEnd != last && monthEnd->date.Month() == first->date.Month()) ++monthEnd;
        WriteMonth(out, first, monthEnd);
        first = monthEnd;
    }
    out.Append("</details>\n");
}

}  // namespace

namespace {

// The years of the diary, newest first, as the pages' data-years lists them.
std::vector<int> YearsNewestFirst(const std::vector<HtmlDay>& days) {
    std::vector<int> years;
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        // Looks only at the year added last, which is enough while days of a year lie side by
        // side.
        if (years.empty() || years.back() != day->date.Year()) years.push_back(day->date.Year());
    }
    return years;
}

std::string YearList(const std::vector<int>& years) {
    std::string list;
    for (const int year : years) list += (list.empty() ? "" : " ") + std::to_string(year);
    return list;
}

// The diary's name and span, and the search form, atop the front page and the search page.
std::string SiteHeader(const std::vector<HtmlDay>& days, const std::string& name) {
    // name goes in as markup, unescaped: the search page passes a link. An empty diary gets a
    // sentence of its own, since front() and back() need a day.
    std::string header = "<header class=\"site\">\n<h1>" + name + "</h1>\n<p class=\"span\">";
    if (days.empty()) {
        header += "この日記には書かれた日がありません。";
    } else {
        header += std::to_string(days.size()) + "日分（" + JapaneseDate(days.front().date) + "から" +
                  JapaneseDate(days.back().date) + "まで）";
    }
    return header +
           "</p>\n<form class=\"search\" action=\"search.html\" method=\"get\" role=\"search\">\n"
           "<input type=\"search\" id=\"q\" name=\"q\" placeholder=\"タイトル・本文・添付を検索\" "
           "aria-label=\"検索する言葉\" autocomplete=\"off\">\n<button type=\"submit\">検索</button>\n</form>\n"
           "</header>\n";
}

constexpr char kResults[] =
    "<p id=\"status\" class=\"status\" role=\"status\"></p>\n<section id=\"results\" hidden></section>\n";

}  // namespace

void WriteFrontPage(COutputFile& out, const std::vector<HtmlDay>& days, bool hasMarks) {
    const std::vector<int> years = YearsNewestFirst(days);
    std::string yearLinks;
    // The address must match the id that WriteYear gives the section: both use the plain number,
    // y100 for the year 100, though that year's folder is 0100.
    for (const int year : years)
        yearLinks += "<a href=\"#y" + std::to_string(year) + "\">" + std::to_string(year) + "</a>";
    // A search's address of old (index.html?q=...) goes on to the search page before this long page is read.
    const std::string redirect =
        "<script>if (/[?&]q=/.test(location.search)) location.replace(\"search.html\" + location.search);</script>\n";
    out.Append(PageStart("", "日記", "data-page=\"index\" data-years=\"" + YearList(years) + "\"", redirect) +
               SiteHeader(days, "日記") + "<main>\n" + kResults +
               "<section id=\"today\" class=\"today\" hidden>\n<h2>今日の日記</h2>\n<ol></ol>\n</section>\n"
               "<nav class=\"years\" aria-label=\"年\">" +
               yearLinks + (hasMarks ? "<a class=\"marks\" href=\"marks/index.html\">マーク</a>" : "") + "</nav>\n");
    auto yearEnd = days.end();
    while (yearEnd != days.begin()) {
        // Steps back to the year's first day, never past begin(). With days in 2022, 2023 and
        // 2023, the first pass writes the last two, open as the latest year, and the second writes
        // 2022.
        auto yearStart = yearEnd - 1;
        while (yearStart != days.begin() && (yearStart - 1)->date.Year() == yearStart->date.Year()) --yearStart;
        WriteYear(out, yearStart, yearEnd, yearEnd == days.end());
        yearEnd = yearStart;
    }
    out.Append("</main>\n" + PageEnd(""));
}

void WriteSearchPage(COutputFile& out, const std::vector<HtmlDay>& days) {
    out.Append(
        PageStart("", "検索 - 日記", "data-page=\"search\" data-years=\"" + YearList(YearsNewestFirst(days)) + "\"") +
        SiteHeader(days, "<a href=\"index.html\">日記</a>") + "<main>\n" + kResults + "</main>\n" + PageEnd(""));
}
