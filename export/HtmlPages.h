#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diary/DiaryEntry.h"
#include "diary/VariantDate.h"
#include "export/BodyModel.h"

// What the pages of the HTML export share: their frame, their names and the
// way a day is shown. Every page but the front page lies in its year's
// folder, YYYY/, so the same markup serves a day on its own page, in its
// month's page and in its year's page.

// Diary text for a page: escaped, and each character that is no text written
// as its code ("[U+0001]").
std::string HtmlText(std::u16string_view text);

// The first lines of a page, up to and with <body>: root is the way from the
// page to the export's folder ("" or "../"), bodyAttributes what <body> carries.
// headScript: a script of the page's own, run before anything of the page is read.
std::string PageStart(const std::string& root, const std::string& title, const std::string& bodyAttributes,
                      const std::string& headScript = "");
// The script and the end of the page.
std::string PageEnd(const std::string& root);

// From a page in a year folder: "../2024/2024-01-02.html", "../2024/2024-01.html".
std::string DayPageLink(const VariantDate& day);
std::string MonthPageLink(int year, int month);
// A year's folder, named as its days and months are (four digits: "0100" for the year 100).
std::string YearFolderName(int year);
// A month's page within its year's folder: "2024-01.html".
std::string MonthPageName(int year, int month);
// From the export's folder: "2024/2024-01-02.html", "2024/2024-01.html", "2024/index.html".
std::string DayPagePath(const VariantDate& day);
std::string MonthPagePath(int year, int month);
std::string YearPagePath(int year);
// The ids of a day, a month and a year within a page: "d2024-01-02", "m2024-01", "y2024".
std::string DayId(const VariantDate& day);
std::string MonthId(int year, int month);

// "1月2日（火）", "2日（火）"
std::string MonthDayText(const VariantDate& day);
std::string DayOfMonthText(const VariantDate& day);
// "2024年1月"
std::string YearMonthText(int year, int month);

// A piece of the body as HTML, added to html: a span of class aN for a run
// of attribute N > 0, a placeholder element for a pictograph, <br> for a
// line break.
void AppendBodyHtml(std::string& html, const BodyPieceView& piece);
// A pictograph's placeholder, "[絵文字:N]" in an element that carries its
// code: of class "pictograph" in a body, "pict" in an excerpt of one.
std::string PictographHtml(int code, const char* className);
// The start of the body, its first units UTF-16 units at most, on one line.
std::string ExcerptHtml(const std::vector<BodyPiece>& body, std::size_t units);
// ExcerptHtml piece by piece: what comes after the cut is passed over.
class CExcerptHtml {
public:
    explicit CExcerptHtml(std::size_t units);
    void Add(const BodyPieceView& piece);
    std::string Take();

private:
    void AppendRun();
    void Cut();

    std::size_t m_nUnits;
    std::size_t m_nTaken = 0;  // every piece counted as the excerpt counts it
    std::u16string m_run;      // of the text being gathered
    std::string m_html;
    bool m_bDone = false;
};
// The title as a page shows it (characters that are no text as their code),
// cut to at most units UTF-16 units (never inside a pair), "…" added when cut;
// UTF-8, not yet escaped.
std::string ShortTitle(const std::u16string& title, std::size_t units);

// A day as an article, in three parts so that a day's pages share its body:
// up to the body (its date as a heading of the level given, linked to the
// day's own page when linkToPage, the title, the marks), the body (from
// AppendBodyHtml), and from the body on (the attachments' HTML, made once
// for the day's three articles).
// keptWhole: the entry is short enough on paper to be kept on one page
// (class "whole"); a longer one flows on from page to page.
std::string DayArticleStart(const CDiaryEntry& entry, int headingLevel, bool linkToPage, bool keptWhole);
std::string DayArticleEnd(const std::string& attachmentsHtml);

// A link to a neighbour ("‹ 12月31日", "2024年2月 ›"), or an empty place when there is none.
std::string PagerLink(const char* rel, const std::string& href, const std::string& label);
