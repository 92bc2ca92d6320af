#pragma once

#include <exception>
#include <string>

// The words the command line prints for an error that ended a run: the file
// error's own message, "Out of memory." or "Internal application error.";
// empty when there was none.
std::string EscapedErrorText(const std::exception_ptr& error);
