/*
 * Makes the pieces of markup that the export's pages are put together from: the frame of a page,
 * file names, links and ids, a day's article, and excerpts and short titles cut to a length. The
 * functions return strings or append to one and write no files. Paths, links and ids are built on
 * the same formatted dates, so a link and its target agree as long as both come from here. An
 * article is open after DayArticleStart and needs its body and then DayArticleEnd to be well
 * formed.
 */
#include "export/HtmlPages.h"

#include <cstdio>

#include "diary/DayFormat.h"
#include "export/ExportText.h"
#include "platform/Utf16.h"
#include "platform/Utf8.h"

namespace {

// Indexed by DayOfWeek, so the order must keep Sunday at 0: 2 January 2024, a Tuesday, takes entry
// 2.
const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};

// A mark of 0 is an unused place and is skipped; when no mark is left, the list is omitted
// altogether.
std::string MarksHtml(const CDiaryEntry& entry) {
    std::string marks;
    for (const std::int32_t mark : entry.m_nMark) {
        if (mark != 0)
            marks += "<li data-code=\"" + std::to_string(mark) + "\"><a href=\"../marks/" + std::to_string(mark) +
                     ".html\">マーク " + std::to_string(mark) + "</a></li>";
    }
    return marks.empty() ? "" : "<ul class=\"marks\" aria-label=\"マーク\">" + marks + "</ul>\n";
}

// A pictograph's placeholder in a body (or else in an excerpt), made once
// for each code: a body may hold hundreds.
void AppendPictographHtml(std::string& html, int code, bool inBody) {
    // Each code has two neighbouring entries, the excerpt's form and then the body's: code 5 is at
    // 10 and 11. The order of the two push_back calls must match the index below. As a local
    // static it is built once, even when threads call together.
    static const std::vector<std::string> placeholders = [] {
        std::vector<std::string> made;
        for (int each = 0; each < kPictographCodeCount; ++each) {
            made.push_back(PictographHtml(each, "pict"));
            made.push_back(PictographHtml(each, "pictograph"));
        }
        return made;
    }();
    // A code outside the table is still shown, its placeholder made afresh.
    if (code >= 0 && code < kPictographCodeCount)
        html += placeholders[static_cast<std::size_t>(code) * 2 + (inBody ? 1 : 0)];
    else
        html += PictographHtml(code, inBody ? "pictograph" : "pict");
}

}  // namespace

std::string HtmlText(std::u16string_view text) {
    std::string html;
    // Room for the longest UTF-8 form of a UTF-16 unit, three bytes; escapes may still make the
    // string grow.
    html.reserve(text.size() * 3);
    AppendHtmlText(html, text);
    return html;
}

// title, bodyAttributes and headScript go in as they are, so the caller escapes them, and
// headScript brings its own script tags.
std::string PageStart(const std::string& root, const std::string& title, const std::string& bodyAttributes,
                      const std::string& headScript) {
    return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           title + "</title>\n" + headScript + "<link rel=\"stylesheet\" href=\"" + root +
           "style.css\">\n<link rel=\"stylesheet\" href=\"" + root + "print.css\" media=\"print\">\n</head>\n<body " +
           bodyAttributes + ">\n";
}

// The script stands at the end of the body, so the page's elements exist when it runs.
std::string PageEnd(const std::string& root) {
    return "<script src=\"" + root + "pelorin.js\"></script>\n</body>\n</html>\n";
}

std::string YearFolderName(int year) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", year);
    return name;
}
std::string MonthPageName(int year, int month) { return FormatMonth(year, month) + ".html"; }
std::string DayPagePath(const VariantDate& day) { return YearFolderName(day.Year()) + "/" + FormatDay(day) + ".html"; }
std::string MonthPagePath(int year, int month) { return YearFolderName(year) + "/" + MonthPageName(year, month); }
std::string YearPagePath(int year) { return YearFolderName(year) + "/index.html"; }
std::string DayPageLink(const VariantDate& day) { return "../" + DayPagePath(day); }
std::string MonthPageLink(int year, int month) { return "../" + MonthPagePath(year, month); }

std::string DayId(const VariantDate& day) { return "d" + FormatDay(day); }
std::string MonthId(int year, int month) { return "m" + FormatMonth(year, month); }

std::string MonthDayText(const VariantDate& day) { return std::to_string(day.Month()) + "月" + DayOfMonthText(day); }
std::string DayOfMonthText(const VariantDate& day) {
    return std::to_string(day.Day()) + "日（" + kWeekdays[DayOfWeek(day)] + "）";
}
std::string YearMonthText(int year, int month) { return std::to_string(year) + "年" + std::to_string(month) + "月"; }

std::string PictographHtml(int code, const char* className) {
    const std::string number = std::to_string(code);
    return "<span class=\"" + std::string(className) + "\" data-code=\"" + number + "\" title=\"絵文字 " + number +
           "\">[絵文字:" + number + "]</span>";
}

void AppendBodyHtml(std::string& html, const BodyPieceView& piece) {
    switch (piece.kind) {
    case BodyPiece::Kind::Text:
        if (piece.attribute == 0) {
            AppendHtmlText(html, piece.text);
        } else {
            // The numbers are the lengths of the literals and must be changed along with them.
            html.append("<span class=\"a", 14);
            html += std::to_string(piece.attribute);
            html.append("\">", 2);
            AppendHtmlText(html, piece.text);
            html.append("</span>", 7);
        }
        break;
    case BodyPiece::Kind::Pictograph: AppendPictographHtml(html, piece.pictograph, true); break;
    case BodyPiece::Kind::LineBreak: html.append("<br>", 4); break;
    }
}

CExcerptHtml::CExcerptHtml(std::size_t units) : m_nUnits(units) {}

// Moves the gathered text into the HTML, escaped. It has to run before anything else is added to
// m_html, or the text would come after it.
void CExcerptHtml::AppendRun() {
    AppendHtmlText(m_html, m_run);
    m_run.clear();
}

// The first piece past the excerpt's length ends it, cut.
void CExcerptHtml::Cut() {
    AppendRun();
    m_html += "…";
    m_bDone = true;
}

// Cuts only when something more arrives after the limit is reached, so a body of just that length
// gets no ellipsis. With a limit of 3, the text "ab", a line break and "cd" give "ab …": the break
// counts as a space, and "c" makes the cut.
void CExcerptHtml::Add(const BodyPieceView& piece) {
    if (m_bDone) return;
    if (piece.kind == BodyPiece::Kind::Pictograph) {
        if (m_nTaken == m_nUnits) return Cut();
        AppendRun();
        AppendPictographHtml(m_html, piece.pictograph, false);
        ++m_nTaken;
        return;
    }
    const std::u16string_view part = piece.kind == BodyPiece::Kind::LineBreak ? std::u16string_view(u" ") : piece.text;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const bool space = part[i] == u' ' || part[i] == u'\u3000' || part[i] == u'\t';
        // Leading spaces and line breaks are dropped without being counted, until the first text
        // or pictograph is in.
        if (space && m_run.empty() && m_html.empty()) continue;  // no leading space
        if (m_nTaken == m_nUnits) return Cut();
        m_run += part[i];
        // A surrogate pair is taken whole and counts once; the bound keeps the look ahead inside
        // this piece.
        if (IsHighSurrogate(part[i]) && i + 1 < part.size()) m_run += part[++i];
        ++m_nTaken;
    }
}

// To be called once, at the end: the string is moved out, and a later Add does nothing. After a
// cut the text is already in.
std::string CExcerptHtml::Take() {
    if (!m_bDone) AppendRun();
    m_bDone = true;
    return std::move(m_html);
}

std::string ExcerptHtml(const std::vector<BodyPiece>& body, std::size_t units) {
    CExcerptHtml excerpt(units);
    for (const BodyPiece& piece : body) excerpt.Add({piece.kind, piece.text, piece.attribute, piece.pictograph});
    return excerpt.Take();
}

std::string ShortTitle(const std::u16string& diaryTitle, std::size_t units) {
    // The length is measured on the visible form, so a character written as its code counts with
    // all the characters of that code.
    const std::u16string title = VisibleText(diaryTitle);
    std::u16string shortened = title.substr(0, units);
    // If the cut falls inside a pair, its first half goes too: "a" and a pair cut to 2 units leave
    // "a…".
    if (!shortened.empty() && IsHighSurrogate(shortened.back())) shortened.pop_back();
    return Utf16ToUtf8(shortened) + (shortened.size() < title.size() ? "…" : "");
}

std::string DayArticleStart(const CDiaryEntry& entry, int headingLevel, bool linkToPage, bool keptWhole) {
    const std::string h = "h" + std::to_string(headingLevel);
    const std::string key = FormatDay(entry.m_date);
    std::string date = "<time datetime=\"" + key + "\">" + JapaneseDate(entry.m_date) + "</time>";
    // The link names no folder, so it works only from pages in the same year's folder.
    if (linkToPage) date = "<a href=\"" + key + ".html\">" + date + "</a>";
    std::string html = "<article class=\"day" + std::string(keptWhole ? " whole" : "") + "\" id=\"" +
                       DayId(entry.m_date) + "\">\n<header>\n<" + h + " class=\"date\">" + date + "</" + h + ">\n";
    if (!entry.m_strTitle.empty()) {
        // The title stands one level below the date: h3 under an h2.
        const std::string t = "h" + std::to_string(headingLevel + 1);
        html += "<" + t + " class=\"title\">" + HtmlText(entry.m_strTitle) + "</" + t + ">\n";
    }
    html += MarksHtml(entry);
    html += "</header>\n<div class=\"body\">";
    return html;
}

std::string DayArticleEnd(const std::string& attachmentsHtml) { return "</div>\n" + attachmentsHtml + "</article>\n"; }

std::string PagerLink(const char* rel, const std::string& href, const std::string& label) {
    // The empty place keeps the class of the link it stands for.
    if (href.empty()) return "<span class=\"" + std::string(rel) + "\"></span>";
    return "<a class=\"" + std::string(rel) + "\" rel=\"" + rel + "\" href=\"" + href + "\">" + label + "</a>";
}
