#pragma once

#include <cstdint>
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
// in memory only until the next day is known, and is then written once: at
// once when no later year of the range has its day of the year, otherwise
// its parts wait in a spool file of the export until the end, when the same
// day of every year is known. What the lists of days need of every day (its
// short title and excerpt, where its page waits) stays in memory until the end.
class HtmlExport : public ExportWriter {
public:
    // lastDay: the range's last day, by which a page knows whether a later year may share its day.
    HtmlExport(std::u16string outputFolder, const VariantDate& lastDay);
    ~HtmlExport() override;

    // The day's articles (those of a day with attachments wait for them), the
    // short title and excerpt of the lists, the page's start and the search
    // row's texts.
    std::unique_ptr<PreparedDay> PrepareDay(const CDiaryEntry& entry) const override;
    void WriteDay(const CDiaryEntry& entry, PreparedDay& prepared, DayAccount& account, ExportNotes& notes) override;
    void Finish(ExportNotes& notes) override;
    std::size_t DaysKept() const override { return m_nDaysKept; }
    bool DayKept(std::size_t index) const override { return index < m_days.size() && m_days[index].written; }

private:
    struct HtmlDayParts final : PreparedDay {
        // The starts of the day's article for its page, its month's and its
        // year's, the body they share, and their end (empty while it waits
        // for the attachments).
        std::string articleStarts[3];
        std::string bodyHtml;
        std::string articleEnd;
        std::string shortTitle;
        std::string listing;  // as HtmlDay holds it
        std::size_t listingWhenAt = 0;
        std::string pageStart;    // the page up to its pager
        std::string searchTitle;  // as JSON strings
        std::string searchBody;
        std::size_t HeldBytes() const override;
    };

    // A day's page waiting for the link to its next day: the page up to its
    // pager, the pager's link to the day before, and its article in its parts.
    struct PendingPage {
        std::string start;
        std::string previous;
        std::string articleStart;
        std::string body;
        std::string articleEnd;
    };

    std::u16string YearFolder(int year) const;
    std::u16string DayPageName(const VariantDate& day) const;
    void MakeYearFolder(int year);
    void WritePendingPage(const VariantDate* next);
    // True when a later year of the range has the day's month and day.
    bool LaterYearMayShare(const VariantDate& day) const;
    // The list of the day's other years: those given so far, or all of them.
    std::string OtherYearsHtml(std::size_t index) const;
    // The pages that waited for later years, written whole from the spool;
    // on two threads where allowed, each writing its share of them.
    void WriteSpooledPages();
    void WriteSpooledPages(const std::u16string& spoolPath, const std::vector<std::size_t>& days);
    void CountKeptDays();
    void AddSearchRow(const CDiaryEntry& entry, const HtmlDayParts& parts,
                      const std::vector<HtmlAttachment>& attachments);
    void CloseSearchFile();

    std::u16string m_strOutput;
    std::u16string m_strDataFolder;
    CHtmlBook m_book;
    std::vector<HtmlDay> m_days;
    std::map<int, std::vector<std::size_t>> m_sameDay;         // month * 100 + day: the days of that date, in order
    std::map<std::int32_t, std::vector<std::size_t>> m_marks;  // each mark: the days that carry it, in order
    std::unique_ptr<PendingPage> m_pPending;                   // the last day's page, waiting for its next day
    VariantDate m_lastDay;
    std::unique_ptr<COutputFile> m_pSpool;  // the parts of the pages waiting for later years
    std::uint64_t m_nSpoolSize = 0;
    std::unique_ptr<COutputFile> m_pSearch;
    int m_nSearchYear = -1;
    int m_nYearMade = -1;
    CFolderHandle m_yearFolder;  // the year's pages are made in it, where the system can hold it
    bool m_bAttachmentsMade = false;
    std::size_t m_nDaysKept = 0;
};
