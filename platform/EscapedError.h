#pragma once

#include <string>

// An error that escaped a run or a command, as the user is told of it.
struct EscapedError {
    std::u16string text;
    bool outOfMemory = false;  // the dialog warns of it where it stops for the rest
};

// Only inside a catch block, of the error being handled: a file error gives
// its own text, exhausted memory "Out of memory.", anything else "Internal
// application error.".
EscapedError DescribeEscapedError();
