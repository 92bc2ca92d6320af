#pragma once

#include <string>
#include <vector>

#include "export/OutputFile.h"

// A day that has a page, as the calendar shows it.
struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
    std::string title;  // UTF-8, shortened for the link's tool tip
};

// The front page, index.html: the years and their months as calendars, every
// day with an entry linked and counted, and the search over every title and
// body. days are in date order.
void WriteFrontPage(COutputFile& out, const std::vector<CalendarDay>& days);
