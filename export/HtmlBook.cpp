#include "export/HtmlBook.h"

#include "diary/DayFormat.h"
#include "export/ExportText.h"
#include "export/HtmlPages.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

std::string Trail(const std::string& frontPlace, int year, const std::string& current) {
    std::string trail = "<nav class=\"trail\" aria-label=\"場所\"><a href=\"../index.html#" + frontPlace +
                        "\">日記</a>";
    if (!current.empty()) trail += "<a href=\"index.html\">" + std::to_string(year) + "年</a>";
    return trail + "<span aria-current=\"page\">" + (current.empty() ? std::to_string(year) + "年" : current) +
           "</span></nav>\n";
}

std::string Pager(const std::string& previousHref, const std::string& previousLabel, const std::string& nextHref,
                  const std::string& nextLabel) {
    return "<nav class=\"pager\" aria-label=\"前後\">" + PagerLink("prev", previousHref, "‹ " + previousLabel) +
           PagerLink("next", nextHref, nextLabel + " ›") + "</nav>\n";
}

std::string DayCount(std::size_t days) { return "<span class=\"count\">" + std::to_string(days) + "日</span>"; }

}  // namespace

CHtmlBook::CHtmlBook(std::u16string outputFolder) : m_strOutput(std::move(outputFolder)) {}

CHtmlBook::~CHtmlBook() = default;

void CHtmlBook::Open(Page& page, int year, int month, const std::u16string& path) {
    page.file = std::make_unique<COutputFile>(path);
    page.path = path;
    page.year = year;
    page.month = month;
    page.size = 0;
    page.days.clear();
    page.counts.clear();
}

void CHtmlBook::Append(Page& page, const std::string& text) {
    page.file->Append(text);
    page.size += text.size();
}

void CHtmlBook::AddDay(const VariantDate& day, const std::string& title, const std::string& monthArticle,
                       const std::string& yearArticle) {
    const int year = day.Year();
    const int month = day.Month();
    if (m_month.file && (m_month.year != year || m_month.month != month)) CloseMonth(year, month);
    if (m_year.file && m_year.year != year) CloseYear(year);
    const std::u16string yearFolder = m_strOutput + Utf8ToUtf16(std::to_string(year)) + kPathSeparator;
    if (!m_year.file) Open(m_year, year, 0, yearFolder + u"index.html");
    if (!m_month.file) {
        Open(m_month, year, month, yearFolder + Utf8ToUtf16(MonthPagePath(year, month).substr(5)));
        if (!m_year.counts.empty()) Append(m_year, "</section>\n");
        Append(m_year, "<section class=\"month\" id=\"" + MonthId(year, month) + "\">\n<h2><a href=\"" +
                           MonthPagePath(year, month).substr(5) + "\">" + std::to_string(month) + "月</a></h2>\n");
        m_year.days.push_back({day, {}});
        m_year.counts.push_back(0);
    }
    m_month.days.push_back({day, title});
    ++m_year.counts.back();
    Append(m_month, monthArticle);
    Append(m_year, yearArticle);
}

void CHtmlBook::CloseMonth(int nextYear, int nextMonth) {
    const int year = m_month.year;
    const int month = m_month.month;
    const std::string title = YearMonthText(year, month);
    std::string head = PageStart("../", title, "data-page=\"month\"") +
                       Trail(MonthId(year, month), year, std::to_string(month) + "月") +
                       Pager(m_nPreviousMonth ? MonthPageLink(m_nPreviousMonthYear, m_nPreviousMonth) : "",
                             YearMonthText(m_nPreviousMonthYear, m_nPreviousMonth),
                             nextMonth ? MonthPageLink(nextYear, nextMonth) : "", YearMonthText(nextYear, nextMonth));
    head += "<main class=\"book\">\n<header class=\"book\">\n<h1>" + title + "</h1>\n<p>" +
            DayCount(m_month.days.size()) + "</p>\n<ol class=\"contents\">\n";
    for (const Entry& entry : m_month.days) {
        head += "<li><a href=\"#" + DayId(entry.day) + "\"><time datetime=\"" + FormatDay(entry.day) + "\">" +
                DayOfMonthText(entry.day) + "</time> <span class=\"t\">" + HtmlEscape(entry.title) +
                "</span></a></li>\n";
    }
    head += "</ol>\n</header>\n";
    m_month.file->Close();
    m_month.file.reset();
    EditOutputFile(m_month.path, {{0, 0, head}, {m_month.size, 0, "</main>\n" + PageEnd("../")}});
    m_nPreviousMonthYear = year;
    m_nPreviousMonth = month;
}

void CHtmlBook::CloseYear(int nextYear) {
    const int year = m_year.year;
    const std::string title = std::to_string(year) + "年";
    std::size_t days = 0;
    for (const int count : m_year.counts) days += static_cast<std::size_t>(count);
    std::string head = PageStart("../", title, "data-page=\"year\"") + Trail("y" + std::to_string(year), year, "") +
                       Pager(m_nPreviousYear ? "../" + YearPagePath(m_nPreviousYear) : "",
                             std::to_string(m_nPreviousYear) + "年", nextYear ? "../" + YearPagePath(nextYear) : "",
                             std::to_string(nextYear) + "年");
    head += "<main class=\"book\">\n<header class=\"book\">\n<h1>" + title + "</h1>\n<p>" + DayCount(days) +
            "</p>\n<ol class=\"contents months\">\n";
    for (std::size_t i = 0; i < m_year.days.size(); ++i) {
        const int month = m_year.days[i].day.Month();
        head += "<li><a href=\"#" + MonthId(year, month) + "\">" + std::to_string(month) + "月</a> " +
                DayCount(static_cast<std::size_t>(m_year.counts[i])) + "</li>\n";
    }
    head += "</ol>\n</header>\n";
    m_year.file->Close();
    m_year.file.reset();
    EditOutputFile(m_year.path, {{0, 0, head}, {m_year.size, 0, "</section>\n</main>\n" + PageEnd("../")}});
    m_nPreviousYear = year;
}

void CHtmlBook::Finish() {
    if (m_month.file) CloseMonth(0, 0);
    if (m_year.file) CloseYear(0);
}
