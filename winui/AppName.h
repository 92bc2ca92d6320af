#pragma once

#include <string>

// The executable's file name without its extension: the caption of every message box.
const std::wstring& AppName();
