#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diary/VariantDate.h"
#include "export/OutputFile.h"

// A day that has a page, as the lists of days show it.
struct HtmlDay {
    VariantDate date;
    std::string title;    // UTF-8, shortened, not yet escaped
    std::string excerpt;  // HTML: the start of the body
    // Where the day's page holds the list of the same day in other years.
    std::uint64_t yearsAt = 0;
    std::uint64_t yearsLength = 0;
};

// The front page, index.html: the search over every title, body and
// attachment, today's date in the diary's past years (by its script), and the
// years, newest first and the latest open, each a list of its months with
// entries and their days with titles. days are in date order.
void WriteFrontPage(COutputFile& out, const std::vector<HtmlDay>& days);
