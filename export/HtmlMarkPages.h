#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "export/HtmlFrontPage.h"

// The diary's marks are its own tags: a page for each, marks/N.html, listing
// the days that carry it, newest first, and marks/index.html, every mark with
// its number of days. marks: for each mark, the indexes of its days in days,
// in date order. Nothing is written for a diary without marks.
void WriteMarkPages(const std::u16string& outputFolder, const std::vector<HtmlDay>& days,
                    const std::map<std::int32_t, std::vector<std::size_t>>& marks);

// The address of a mark's page from a page one folder down ("../marks/N.html").
std::string MarkPageLink(std::int32_t mark);
