#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arguments in a Windows command line, the program's name first, split as
// the C runtime splits them (spaces outside quotes, "\"" for a quote, 2n
// backslashes before a quote for n), but for one thing Windows users type:
// a quoted folder ending in a backslash, "E:\" or "C:\日記\", whose "\"" the
// runtime takes as a quote inside the argument (giving E:" and joining it with
// every argument after it). A quote that follows an odd run of backslashes and
// ends an argument (a space or the line's end after it) closes it instead, the
// backslash kept: no path of Windows holds a quote.
std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view commandLine);
