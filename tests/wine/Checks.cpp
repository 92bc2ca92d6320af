/*
 * Prints check results to standard output and counts failures in one log shared by the whole
 * program.
 */
#include "Checks.h"

#include <windows.h>

CheckLog& Log() {
    static CheckLog log;
    return log;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    // Measures first; given an explicit length, the call counts no terminating null, so size fits
    // the string exactly.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

void Fail(const std::string& what) {
    ++Log().failures;
    std::printf("FAIL %s\n", what.c_str());
    // Flushed at once so the line survives a later crash.
    std::fflush(stdout);
}

void Note(const std::string& what) {
    std::printf("ok   %s\n", what.c_str());
    std::fflush(stdout);
}
