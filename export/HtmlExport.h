#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportWriter.h"
#include "export/HtmlAttachments.h"
#include "export/HtmlBook.h"
#include "export/HtmlFrontPage.h"
#include "export/OutputFile.h"

// A browsable diary that works from file://: index.html (the years, months
// and days, and the search), one page a day at YYYY/YYYY-MM-DD.html linked
// to the days before and after, to its month and year and to the same day of
// other years, a page a month and a year to read and print as a book
// (CHtmlBook), attachments in attachments/YYYY-MM-DD/, and the search data as
// classic scripts, data/search-YYYY.js, written a day at a time. A page waits
// in memory only until the next day is known; what the lists of days need of
// every day (its short title and excerpt) stays until the end, when the pages
// of days that later years share are given those years.
class HtmlExport : public ExportWriter {
public:
    explicit HtmlExport(std::u16string outputFolder);
    ~HtmlExport() override;

    void WriteDay(const CDiaryEntry& entry, const std::vector<BodyPiece>& body, DayAccount& account,
                  ExportNotes& notes) override;
    void Finish(ExportNotes& notes) override;
    std::size_t DaysKept() const override { return m_nDaysKept; }

private:
    // A day's page up to the list of other years, that list, and the rest;
    // both navigations hold a place for the link to the next day.
    struct PendingPage {
        std::string head;
        std::string years;
        std::string tail;
    };

    std::u16string DayPageFile(const VariantDate& day) const;
    void MakeYearFolder(int year);
    void WritePendingPage(const VariantDate* next);
    // The list of the day's other years: those given so far, or all of them.
    std::string OtherYearsHtml(std::size_t index) const;
    void GiveLaterYears();
    void AddSearchRow(const CDiaryEntry& entry, const std::vector<BodyPiece>& body,
                      const std::vector<HtmlAttachment>& attachments);
    void CloseSearchFile();

    std::u16string m_strOutput;
    std::u16string m_strDataFolder;
    CHtmlBook m_book;
    std::vector<HtmlDay> m_days;
    std::map<int, std::vector<std::size_t>> m_sameDay;  // month * 100 + day: the days of that date, in order
    std::unique_ptr<PendingPage> m_pPending;            // the last day's page, waiting for its next day
    std::unique_ptr<COutputFile> m_pSearch;
    int m_nSearchYear = -1;
    int m_nYearMade = -1;
    bool m_bAttachmentsMade = false;
    std::size_t m_nDaysKept = 0;
};
