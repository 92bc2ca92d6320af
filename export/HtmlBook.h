#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "diary/VariantDate.h"
#include "export/OutputFile.h"

// The pages to read and print a month or a year as a book: YYYY/YYYY-MM.html
// and YYYY/index.html, every day of them in full. Each day's article goes to
// its month's and its year's page as the days come; a page is given its head
// (the way to the months or years beside it and its contents) when it is
// complete, once the next month or year is known: a month's page waits in
// memory for it up to a size, a year's page is written with room for it.
class CHtmlBook {
public:
    explicit CHtmlBook(std::u16string outputFolder);
    ~CHtmlBook();

    // A day's article as a month's and a year's page show it: a start of
    // each, then the body and the end that both share.
    struct Article {
        std::string_view monthStart;
        std::string_view yearStart;
        std::string_view body;
        std::string_view end;
    };
    // Days come in date order; title is the short title (UTF-8, not yet escaped).
    void AddDay(const VariantDate& day, const std::string& title, const Article& article);
    // Completes the last month and year.
    void Finish();

    // A month of a year's page, with the days it holds.
    struct MonthCount {
        int month = 0;
        std::size_t days = 0;
        std::uint32_t dayBits = 0;  // bit d - 1 for each day d with an entry, for the year's calendar
    };

private:
    struct Entry {
        VariantDate day;
        std::string title;
    };
    // A month's or a year's page while its days are streamed into it.
    struct Page {
        bool open = false;
        std::unique_ptr<COutputFile> file;  // none while a month's page is held
        std::string held;                   // a month's days while they are held
        std::u16string path;
        int year = 0;
        int month = 0;                   // 0 for a year's page
        std::uint64_t size = 0;          // of the days
        std::uint64_t headRoom = 0;      // a year's page: the room for its head, before the days
        std::vector<Entry> days;         // a month's page: its days
        std::vector<MonthCount> months;  // a year's page: its months and their days
    };

    void Open(Page& page, int year, int month, const std::u16string& path);
    void Append(Page& page, std::string_view text);
    // Completes the page: head and end around the days, next the month or year after it (0 for none).
    void CloseMonth(int nextYear, int nextMonth);
    void CloseYear(int nextYear);

    std::u16string m_strOutput;
    Page m_month;
    Page m_year;
    int m_nPreviousMonthYear = 0;  // the month before the open one: its year and month, 0 for none
    int m_nPreviousMonth = 0;
    int m_nPreviousYear = 0;
};
