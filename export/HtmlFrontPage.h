#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "diary/VariantDate.h"
#include "export/OutputFile.h"

// A day that has a page, as the lists of days show it.
struct HtmlDay {
    VariantDate date;
    std::string title;  // UTF-8, shortened, not yet escaped
    // The day's item in the lists of its other years' pages: the words of
    // how far apart the years are go in at listingWhenAt.
    std::string listing;
    std::size_t listingWhenAt = 0;
    // A page that waits for the same day of later years: where its parts
    // before and after that list lie in the export's spool of pages.
    std::uint64_t spoolAt = 0;
    std::uint64_t headLength = 0;
    std::uint64_t tailLength = 0;
    bool written = false;  // the day's page is whole on disk
};

// The front page, index.html: the search over every title, body and
// attachment, today's date in the diary's past years (by its script), and the
// years, newest first and the latest open, each a list of its months with
// entries and their days with titles. days are in date order.
// A search's address (index.html?q=WORDS) goes on to the search page.
// hasMarks: the diary's marks have their pages (marks/index.html), linked beside the years.
void WriteFrontPage(COutputFile& out, const std::vector<HtmlDay>& days, bool hasMarks);

// The search page, search.html: the search alone, light enough that the first
// results of search.html?q=WORDS come while the front page would still be read.
void WriteSearchPage(COutputFile& out, const std::vector<HtmlDay>& days);
