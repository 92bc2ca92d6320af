#pragma once

#include <cstdio>
#include <string>

// Failures are counted and printed; a scenario goes on after a failed check
// where it safely can, so one run names every fault.
struct CheckLog {
    int failures = 0;
};

CheckLog& Log();
std::string Utf8(const std::wstring& text);
void Fail(const std::string& what);
void Note(const std::string& what);

#define CHECK_TRUE(cond, what)                                 \
    do {                                                       \
        if (!(cond)) Fail(std::string(what) + " (" #cond ")"); \
    } while (0)

inline void CheckEq(const std::wstring& actual, const std::wstring& expected, const std::string& what) {
    if (actual != expected) Fail(what + ": expected \"" + Utf8(expected) + "\", got \"" + Utf8(actual) + "\"");
}

inline void CheckEq(long long actual, long long expected, const std::string& what) {
    if (actual != expected) Fail(what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
}
