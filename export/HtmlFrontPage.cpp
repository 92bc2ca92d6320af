#include "export/HtmlFrontPage.h"

#include <cstdio>

#include "diary/VariantDate.h"
#include "export/ExportText.h"

namespace {

int DaysInMonth(int year, int month) {
    int days = 28;
    while (days < 31 && VariantDate::FromDay(year, month, days + 1).m_status == DateStatus::Valid) ++days;
    return days;
}

std::string DayKeyOf(const CalendarDay& day) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", day.year, day.month, day.day);
    return key;
}

// One month's table; entries are the month's days with a page, in order.
void WriteMonth(COutputFile& out, int year, int month, const CalendarDay* entries, std::size_t count) {
    out.Append("<table class=\"month" + std::string(count == 0 ? " empty" : "") + "\" id=\"m" +
               DayKeyOf({year, month, 1, {}}).substr(0, 7) + "\">\n<caption>" + std::to_string(month) + "月");
    if (count > 0) out.Append(" <span class=\"count\">" + std::to_string(count) + "日</span>");
    out.Append(
        "</caption>\n<thead><tr><th>日</th><th>月</th><th>火</th><th>水</th><th>木</th><th>金</th><th>土</th></tr>"
        "</thead>\n<tbody><tr>");
    const int lead = DayOfWeek(VariantDate::FromDay(year, month, 1));
    for (int i = 0; i < lead; ++i) out.Append("<td></td>");
    const int days = DaysInMonth(year, month);
    std::size_t next = 0;
    for (int day = 1; day <= days; ++day) {
        if (day > 1 && (lead + day - 1) % 7 == 0) out.Append("</tr>\n<tr>");
        if (next < count && entries[next].day == day) {
            const std::string key = DayKeyOf(entries[next]);
            out.Append("<td class=\"entry\"><a href=\"" + key.substr(0, 4) + "/" + key + ".html\" title=\"" +
                       HtmlEscape(entries[next].title) + "\">" + std::to_string(day) + "</a></td>");
            ++next;
        } else {
            out.Append("<td>" + std::to_string(day) + "</td>");
        }
    }
    for (int cell = (lead + days) % 7; cell != 0 && cell < 7; ++cell) out.Append("<td></td>");
    out.Append("</tr></tbody>\n</table>\n");
}

}  // namespace

void WriteFrontPage(COutputFile& out, const std::vector<CalendarDay>& days) {
    std::vector<int> years;
    for (const CalendarDay& day : days) {
        if (years.empty() || years.back() != day.year) years.push_back(day.year);
    }
    out.Append(
        "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>日記</title>\n"
        "<link rel=\"stylesheet\" href=\"style.css\">\n<link rel=\"stylesheet\" href=\"print.css\" media=\"print\">\n"
        "</head>\n<body data-page=\"index\">\n<header class=\"site\">\n<h1>日記</h1>\n<p>");
    if (days.empty()) {
        out.Append("この日記には書かれた日がありません。");
    } else {
        out.Append(std::to_string(days.size()) + "日分（" +
                   JapaneseDate(VariantDate::FromDay(days.front().year, days.front().month, days.front().day)) +
                   "から" + JapaneseDate(VariantDate::FromDay(days.back().year, days.back().month, days.back().day)) +
                   "まで）");
    }
    out.Append(
        "</p>\n<form class=\"search\" action=\"index.html\" method=\"get\" role=\"search\">\n"
        "<input type=\"search\" id=\"q\" name=\"q\" placeholder=\"タイトルと本文を検索\" aria-label=\"検索する言葉\">\n"
        "<button type=\"submit\">検索</button>\n</form>\n<section id=\"results\" hidden></section>\n"
        "<nav class=\"years\" aria-label=\"年\">");
    for (const int year : years)
        out.Append("<a href=\"#y" + std::to_string(year) + "\">" + std::to_string(year) + "年</a>");
    out.Append("</nav>\n</header>\n<main>\n");

    std::size_t at = 0;
    for (const int year : years) {
        std::size_t yearEnd = at;
        while (yearEnd < days.size() && days[yearEnd].year == year) ++yearEnd;
        out.Append("<section class=\"year\" id=\"y" + std::to_string(year) + "\">\n<h2>" + std::to_string(year) +
                   "年 <span class=\"count\">" + std::to_string(yearEnd - at) +
                   "日</span></h2>\n<div class=\"months\">\n");
        // The diary's first and last years start and end with the months it was kept.
        const int firstMonth = year == years.front() ? days.front().month : 1;
        const int lastMonth = year == years.back() ? days.back().month : 12;
        for (int month = firstMonth; month <= lastMonth; ++month) {
            std::size_t monthEnd = at;
            while (monthEnd < yearEnd && days[monthEnd].month == month) ++monthEnd;
            WriteMonth(out, year, month, days.data() + at, monthEnd - at);
            at = monthEnd;
        }
        out.Append("</div>\n</section>\n");
    }
    out.Append(
        "</main>\n<script src=\"data/days.js\"></script>\n<script src=\"pelorin.js\"></script>\n</body>\n</html>\n");
}
