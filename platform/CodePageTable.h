#pragma once

#include <cstdint>

// Code page 932 decoding as a lookup table, filled once by the operating
// system's own converter, so that every platform decodes the same bytes alike.
struct CodePage932Table {
    static constexpr char16_t kUnmapped = 0xFFFF;
    bool isLead[256];
    char16_t single[256];  // kUnmapped for lead bytes and bytes without a character
    char16_t pair[65536];  // lead << 8 | trail; kUnmapped where there is no character
};

const CodePage932Table& GetCodePage932Table();

// Filled by the platform's converter (iconv or MultiByteToWideChar).
void FillCodePage932Table(CodePage932Table& table);
