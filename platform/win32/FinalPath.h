#pragma once

#include <string>

// The path of an open handle with every link resolved, in the one form that
// FinalPath() and RealPath() both give; empty when the system cannot tell.
std::u16string FinalPathOfHandle(void* handle);
