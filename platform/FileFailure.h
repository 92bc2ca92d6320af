#pragma once

#include <string>

// One failure, in the one shape every report takes: which file, what went
// wrong, where inside it, and what the operating system said.
struct FileFailure {
    std::u16string path;   // the file or folder concerned
    std::string what;      // what went wrong: "cannot be opened", "damaged", ...
    std::string where;     // the field and offset inside the file; empty when not about its content
    std::string osReason;  // the operating system's own words; empty when it gave none

    // what, where and the reason, for one line of a report.
    std::string Text() const;
};

// A failure the operating system reported with one of its error numbers (0: none).
FileFailure FailureFromOs(std::u16string path, std::string what, int osError);

class CFileException;
// A failure from a file error: the system's words when it gave an error number,
// else the error's own text.
FileFailure FailureFromException(std::u16string path, std::string what, const CFileException& error);
