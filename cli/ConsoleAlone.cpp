#include "cli/ConsoleAlone.h"

#ifdef _WIN32
#include <windows.h>

bool IsAloneInConsole() {
    DWORD processes[2] = {};
    // A console opened from a command prompt also holds the prompt's process.
    return ::GetConsoleProcessList(processes, 2) == 1;
}

void WaitForEnter() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || input == nullptr || !::GetConsoleMode(input, &mode)) return;
    // The console's own line editing ends a read at Enter.
    ::SetConsoleMode(input, mode | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    wchar_t line[256];
    DWORD read = 0;
    ::ReadConsoleW(input, line, 256, &read, nullptr);
    ::SetConsoleMode(input, mode);
}

#else

bool IsAloneInConsole() { return false; }

void WaitForEnter() {}

#endif
