#pragma once

#include <string>

// The files every HTML export holds besides its pages: the screen and print
// stylesheets and the one classic script (search on the front page, the past
// of a day and picture sizes on day pages), so that the pages work from
// file:// with nothing fetched.
std::string HtmlStyleSheet();
std::string HtmlPrintStyleSheet();
std::string HtmlScript();
