#pragma once

#include <string>

// The core's UTF-16 text as the system's wide characters, which are the same 16 bits on Windows.
inline const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
