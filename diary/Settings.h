#pragma once

#include <string>

// The two keys of the file formats. They are fixed by the formats themselves
// (every book file of the old program, every backup the successor restores), so
// the defaults are the only values that produce readable data; they are kept as
// settings rather than buried in the readers and writers.
struct ConversionSettings {
    // Scrambles the first string of every book file.
    std::u16string bookKey = u"KxWomeraFil";
    // Blowfish key of every body text in a backup day file.
    std::u16string backupKey = u"plumvesterhok";
    // Days read and decoded ahead of the one being written, on a second
    // thread; 0 reads each day on the writing thread.
    int readAheadDays = 16;
};
