#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/AttachmentFiles.h"
#include "export/ExportWriter.h"
#include "export/HtmlFrontPage.h"
#include "export/OutputFile.h"

// A browsable diary that works from file://: index.html (the calendar and the
// search), one page a day at YYYY/YYYY-MM-DD.html linked to the days before
// and after, attachments in attachments/YYYY-MM-DD/, and the search data as
// classic scripts, data/search-YYYY.js, written a day at a time. A page waits
// in memory only until the next day is known.
class HtmlExport : public ExportWriter {
public:
    explicit HtmlExport(std::u16string outputFolder);
    ~HtmlExport() override;

    void WriteDay(const CDiaryEntry& entry, const std::vector<BodyPiece>& body, DayAccount& account,
                  ExportNotes& notes) override;
    void Finish(ExportNotes& notes) override;
    std::size_t DaysKept() const override { return m_nDaysKept; }

    // The body as HTML: a span of class aN for each run of attribute N > 0,
    // a placeholder element for each pictograph, <br> for each line break.
    static std::string BodyHtml(const std::vector<BodyPiece>& body);

private:
    void WritePendingPage(const std::string& nextDay);
    void AddSearchRow(const CDiaryEntry& entry, const std::vector<BodyPiece>& body);
    void CloseSearchFile();

    std::u16string m_strOutput;
    std::u16string m_strDataFolder;
    std::string m_strPendingDay;   // the day whose page waits for its next day; empty when none
    std::string m_strPendingPage;  // that page, with a place held for the link
    std::string m_strPreviousDay;  // the last day given a page
    std::vector<CalendarDay> m_days;
    std::unique_ptr<COutputFile> m_pSearch;
    int m_nSearchYear = -1;
    int m_nYearMade = -1;
    bool m_bAttachmentsMade = false;
    std::size_t m_nDaysKept = 0;
};
