/*
 * Turns the day articles, handed over in date order, into one page per month and one per year.
 * AddDay appends each article to the open month and the open year; a day from another month or
 * year first closes the page it leaves, and that day's date becomes the closed page's link
 * forward. A head lists the days or months and links both neighbours, so it is built only at the
 * close, from what AddDay collected and the previous month or year noted by the last close. Finish
 * closes what is still open, with no next neighbour.
 */
#include "export/HtmlBook.h"

#include "diary/DayFormat.h"
#include "export/ExportText.h"
#include "export/HtmlPages.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

// An empty current marks the year's own page: the year is then the unlinked last step. Otherwise
// the year links to its index.html and current, such as a month, ends the trail.
std::string Trail(const std::string& frontPlace, int year, const std::string& current) {
    std::string trail = "<nav class=\"trail\" aria-label=\"場所\"><a href=\"../index.html#" + frontPlace +
                        "\">日記</a>";
    if (!current.empty()) trail += "<a href=\"index.html\">" + std::to_string(year) + "年</a>";
    return trail + "<span aria-current=\"page\">" + (current.empty() ? std::to_string(year) + "年" : current) +
           "</span></nav>\n";
}

// An empty href stands for no neighbour. Its label is still built, from year or month 0, and
// passed on with the empty href.
std::string Pager(const std::string& previousHref, const std::string& previousLabel, const std::string& nextHref,
                  const std::string& nextLabel) {
    return "<nav class=\"pager\" aria-label=\"前後\">" + PagerLink("prev", previousHref, "‹ " + previousLabel) +
           PagerLink("next", nextHref, nextLabel + " ›") + "</nav>\n";
}

std::string DayCount(std::size_t days) { return "<span class=\"count\">" + std::to_string(days) + "日</span>"; }

// A month's page waits in memory up to this size and is written once, its head
// first; a larger one goes to its file as it comes and is written again at its
// end, to put the head in front.
constexpr std::size_t kHeldMonthBytes = 1u << 20;

// The year at a glance: a calendar of each month, the days with an entry
// linked to it in the page, weeks from Sunday.
std::string YearCalendar(int year, const std::vector<CHtmlBook::MonthCount>& months) {
    static const char* const kWeekdayHeads =
        "<tr><th>日</th><th>月</th><th>火</th><th>水</th><th>木</th><th>金</th><th>土</th></tr>\n";
    std::string html = "<div class=\"calendar\" aria-label=\"" + std::to_string(year) + "年の暦\">\n";
    for (int month = 1; month <= 12; ++month) {
        // Stays 0 for a month without entries, whose caption and days then get no links.
        std::uint32_t bits = 0;
        for (const CHtmlBook::MonthCount& count : months)
            if (count.month == month) bits = count.dayBits;
        const std::string name = std::to_string(month) + "月";
        html += "<table><caption>" + (bits ? "<a href=\"#" + MonthId(year, month) + "\">" + name + "</a>" : name) +
                "</caption>\n" + kWeekdayHeads + "<tr>";
        VariantDate day = VariantDate::FromDay(year, month, 1);
        // One empty cell for each weekday before the 1st: a month starting on Wednesday (3) gets
        // three, and its first new row starts at Sunday the 5th.
        for (int blank = DayOfWeek(day); blank > 0; --blank) html += "<td></td>";
        for (; day.m_status == DateStatus::Valid && day.Month() == month; day.Add(DaySpan {1.0, DateStatus::Valid})) {
            // Without the test for day 1, a month starting on Sunday would open with an empty row.
            if (DayOfWeek(day) == 0 && day.Day() > 1) html += "</tr>\n<tr>";
            const std::string number = std::to_string(day.Day());
            // The shift binds before the &, and both before the ?: so the 5th tests bit 4.
            html += bits >> (day.Day() - 1) & 1 ? "<td><a href=\"#" + DayId(day) + "\">" + number + "</a></td>"
                                                : "<td>" + number + "</td>";
        }
        html += "</tr>\n</table>\n";
    }
    return html + "</div>\n";
}

// A year's page up to its first month: its way to the years beside it (0 for
// none) and its contents, the months with their days.
std::string YearHead(int year, int previousYear, int nextYear, const std::vector<CHtmlBook::MonthCount>& months) {
    const std::string title = std::to_string(year) + "年";
    std::size_t days = 0;
    for (const CHtmlBook::MonthCount& month : months) days += month.days;
    std::string head = PageStart("../", title, "data-page=\"year\"") + Trail("y" + std::to_string(year), year, "") +
                       Pager(previousYear ? "../" + YearPagePath(previousYear) : "",
                             std::to_string(previousYear) + "年", nextYear ? "../" + YearPagePath(nextYear) : "",
                             std::to_string(nextYear) + "年");
    head += "<main class=\"book\">\n<header class=\"book\">\n<h1>" + title + "</h1>\n<p>" + DayCount(days) +
            "</p>\n<ol class=\"contents months\">\n";
    for (const CHtmlBook::MonthCount& month : months) {
        head += "<li><a href=\"#" + MonthId(year, month.month) + "\">" + std::to_string(month.month) + "月</a> " +
                DayCount(month.days) + "</li>\n";
    }
    // The head must end in a line break: CloseYear puts its padding just before that last
    // character.
    return head + "</ol>\n" + YearCalendar(year, months) + "</header>\n";
}

// The most a year's head can take: every month, each with 31 days, every day
// with an entry, and a later year (no count has more digits than these).
std::size_t YearHeadRoom(int year, int previousYear) {
    // 0x7FFFFFFF has the low 31 bits set, so each day the calendar draws is measured with its
    // link. The total of 12 * 31 = 372 days has three digits, as many as a full real year's.
    std::vector<CHtmlBook::MonthCount> months;
    for (int month = 1; month <= 12; ++month) months.push_back({month, 31, 0x7FFFFFFF});
    return YearHead(year, previousYear, 9999, months).size();
}

}  // namespace

// Paths are made by plain appending, so outputFolder must end with a separator.
CHtmlBook::CHtmlBook(std::u16string outputFolder) : m_strOutput(std::move(outputFolder)) {}

CHtmlBook::~CHtmlBook() = default;

void CHtmlBook::Open(Page& page, int year, int month, const std::u16string& path) {
    page.open = true;
    page.path = path;
    page.year = year;
    page.month = month;
    page.size = 0;
    page.headRoom = 0;
    page.days.clear();
    page.months.clear();
    if (month != 0) return;  // held until it is complete or too large
    // A year's page keeps room for its head, which is written over the room
    // once the year is complete: its days are written once, without waiting.
    page.file = std::make_unique<COutputFile>(path);
    // m_nPreviousYear changes only at the end of CloseYear, so the room is measured with the same
    // link back that the final head will carry.
    page.headRoom = YearHeadRoom(year, m_nPreviousYear);
    // Goes straight to the file and not through the page's Append, so size counts the days alone;
    // CloseYear finds the end of the page at headRoom + size.
    page.file->Append(std::string(page.headRoom, ' '));
}

// Counts the text in size whether it is held or written. A month's page moves to its file when the
// next piece would pass the limit: 1,000,000 bytes held plus 60,000 exceed 1,048,576. From then
// on, and for a year's page from the start, text goes directly to the file.
void CHtmlBook::Append(Page& page, std::string_view text) {
    page.size += text.size();
    if (!page.file && page.held.size() + text.size() <= kHeldMonthBytes) {
        if (page.held.empty()) page.held.reserve(kHeldMonthBytes);  // grown in place: no copies as it grows
        page.held += text;
        return;
    }
    if (!page.file) {
        page.file = std::make_unique<COutputFile>(page.path);
        page.file->Append(page.held);
        // Swapping with an empty string gives the reserved memory back, which clear() need not do.
        std::string().swap(page.held);
    }
    page.file->Append(text);
}

void CHtmlBook::AddDay(const VariantDate& day, const std::string& title, const Article& article) {
    const int year = day.Year();
    const int month = day.Month();
    // A new year closes the month too, even if the month number is the same. The link forward goes
    // to the next month that has an entry, so empty months are skipped.
    if (m_month.open && (m_month.year != year || m_month.month != month)) CloseMonth(year, month);
    if (m_year.open && m_year.year != year) CloseYear(year);
    const std::u16string yearFolder = m_strOutput + Utf8ToUtf16(YearFolderName(year)) + kPathSeparator;
    // The year must be open before the month, whose section and heading are appended to it below.
    // The year's folder must already exist; HtmlExport::WriteDay makes it before calling AddDay.
    if (!m_year.open) Open(m_year, year, 0, yearFolder + u"index.html");
    if (!m_month.open) {
        Open(m_month, year, month, yearFolder + Utf8ToUtf16(MonthPageName(year, month)));
        // Closes the section of the month before. The year's last section is closed by the end
        // that CloseYear writes.
        if (!m_year.months.empty()) Append(m_year, "</section>\n");
        Append(m_year, "<section class=\"month\" id=\"" + MonthId(year, month) + "\">\n<h2><a href=\"" +
                           MonthPageName(year, month) + "\">" + std::to_string(month) + "月</a></h2>\n");
        m_year.months.push_back({month, 0});
    }
    m_month.days.push_back({day, title});
    ++m_year.months.back().days;
    m_year.months.back().dayBits |= 1u << (day.Day() - 1);
    for (const std::string_view part : {article.monthStart, article.body, article.end}) Append(m_month, part);
    for (const std::string_view part : {article.yearStart, article.body, article.end}) Append(m_year, part);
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
    // Titles were stored unescaped, so they are escaped here.
    for (const Entry& entry : m_month.days) {
        head += "<li><a href=\"#" + DayId(entry.day) + "\"><time datetime=\"" + FormatDay(entry.day) + "\">" +
                DayOfMonthText(entry.day) + "</time> <span class=\"t\">" + HtmlEscape(entry.title) +
                "</span></a></li>\n";
    }
    head += "</ol>\n</header>\n";
    const std::string end = "</main>\n" + PageEnd("../");
    if (m_month.file) {
        // The file holds only the days, so the head is inserted at 0 and the end at size, both
        // positions counted before the edit. It is closed first because the edit works on it by
        // path.
        m_month.file->Close();
        m_month.file.reset();
        EditOutputFile(m_month.path, {{0, 0, head}, {m_month.size, 0, end}});
    } else {
        WriteOutputFile(m_month.path, {head, m_month.held, end});
        std::string().swap(m_month.held);
    }
    m_month.open = false;
    // Set only now: the head above still needed the month before this one.
    m_nPreviousMonthYear = year;
    m_nPreviousMonth = month;
}

void CHtmlBook::CloseYear(int nextYear) {
    std::string head = YearHead(m_year.year, m_nPreviousYear, nextYear, m_year.months);
    const std::string end = "</section>\n</main>\n" + PageEnd("../");
    COutputFile& file = *m_year.file;
    if (head.size() <= m_year.headRoom) {
        // Pads the head to exactly fill its room: with 20,000 bytes of room and a head of 18,500,
        // 1,500 spaces go in. A shorter head would leave part of the room standing after it, and a
        // longer one would overwrite the first days.
        head.insert(head.size() - 1, m_year.headRoom - head.size(), ' ');  // the room left, before the last line break
        file.Append(end);
        // WriteAt works on the file beneath the COutputFile, so the appended text is flushed
        // before it.
        file.Flush();
        file.File().WriteAt(0, head.data(), head.size());
        file.Close();
    } else {
        file.Close();
        // A head larger than its room replaces the room and moves the days back, at the cost of a
        // second pass over the file.
        EditOutputFile(m_year.path, {{0, m_year.headRoom, head}, {m_year.headRoom + m_year.size, 0, end}});
    }
    m_year.file.reset();
    m_year.open = false;
    m_nPreviousYear = m_year.year;
}

// Needed for the last month and year, which no later day closes; the destructor does not do it.
// With no days added, or when called again, it does nothing.
void CHtmlBook::Finish() {
    if (m_month.open) CloseMonth(0, 0);
    if (m_year.open) CloseYear(0);
}
