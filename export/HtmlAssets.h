#pragma once

#include <string>

// The files every HTML export holds besides its pages: the screen and print
// stylesheets and the one classic script, so that the pages work from
// file:// with nothing fetched. Their text lives in export/html/, built into
// the program by cmake/EmbedFiles.cmake.
std::string HtmlStyleSheet();
std::string HtmlPrintStyleSheet();
std::string HtmlScript();
