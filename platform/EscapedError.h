#pragma once

#include <exception>
#include <string>

// An error that escaped a run or a command, as the user is told of it.
struct EscapedError {
    std::u16string text;
    bool outOfMemory = false;  // the dialog warns of it where it stops for the rest
};

// A file error gives its own text, exhausted memory "Out of memory.",
// anything else "Internal application error.". error must not be null.
EscapedError DescribeEscapedError(const std::exception_ptr& error);

// The text as the command line prints it (UTF-8); empty when there was no error.
std::string EscapedErrorText(const std::exception_ptr& error);
