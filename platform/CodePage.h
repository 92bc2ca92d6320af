#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The old program's text is Shift-JIS as Windows defines it (code page 932) on
// every platform, whatever the machine's own code page.

// Lenient: an invalid or incomplete sequence becomes U+30FB and decoding goes on.
std::u16string MultiByteToUtf16(const char* bytes, std::size_t count);
// Characters code page 932 cannot hold become '?'.
std::string Utf16ToMultiByte(std::u16string_view text);
