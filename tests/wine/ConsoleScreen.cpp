// Runs a command on a console of its own, set to a chosen output code page and
// wide enough that no line wraps, and prints what the console's screen shows
// afterwards, row by row, as UTF-8 on the standard output it was started with,
// then "EXIT status". What a program wrote as characters (WriteConsoleW) shows
// as itself; bytes written to the console are read in its code page.
//
//   console_screen CODEPAGE PROGRAM [ARGUMENT...]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr SHORT kColumns = 300;
constexpr SHORT kRows = 100;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                          nullptr);
    return result;
}

void Put(HANDLE out, const std::string& text) {
    DWORD written = 0;
    ::WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    for (const wchar_t c : argument) {
        if (c == L'"') quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

HANDLE OpenInheritable(const wchar_t* name) {
    SECURITY_ATTRIBUTES inherit {sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         OPEN_EXISTING, 0, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const HANDLE report = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc < 3) {
        Put(report, "usage: console_screen CODEPAGE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const UINT codePage = static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10));

    ::FreeConsole();
    // Wine starts the console's host as a process of its own; on a loaded
    // machine the first request may find it not yet answering.
    bool allocated = false;
    for (int attempt = 0; attempt < 5 && !allocated; ++attempt) {
        allocated = ::AllocConsole() != FALSE;
        if (!allocated) ::Sleep(500);
    }
    if (!allocated) {
        Put(report, "FAIL no console could be made: error " + std::to_string(::GetLastError()) + "\n");
        return 1;
    }
    const HANDLE screen = OpenInheritable(L"CONOUT$");
    const HANDLE keyboard = OpenInheritable(L"CONIN$");
    if (screen == INVALID_HANDLE_VALUE || keyboard == INVALID_HANDLE_VALUE) {
        Put(report, "FAIL the console's buffers cannot be opened\n");
        return 1;
    }
    if (!::SetConsoleOutputCP(codePage) || ::GetConsoleOutputCP() != codePage) {
        Put(report, "FAIL the console refuses code page " + std::to_string(codePage) + "\n");
        return 1;
    }
    ::SetConsoleScreenBufferSize(screen, COORD {kColumns, kRows});

    std::wstring commandLine = Quoted(argv[2]);
    for (int i = 3; i < argc; ++i) commandLine += L" " + Quoted(argv[i]);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = keyboard;
    startup.hStdOutput = screen;
    startup.hStdError = screen;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        Put(report, "FAIL cannot start the program: error " + std::to_string(::GetLastError()) + "\n");
        return 1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (!::GetConsoleScreenBufferInfo(screen, &info)) {
        Put(report, "FAIL the screen cannot be read\n");
        return 1;
    }
    // Up to the cursor's row: what was written, and nothing of the empty rows below.
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, cells.data(), info.dwSize.X, COORD {0, row}, &read);
        cells.resize(read);
        cells.erase(cells.find_last_not_of(L' ') + 1);
        Put(report, Utf8(cells) + "\n");
    }
    Put(report, "EXIT " + std::to_string(status) + "\n");
    return 0;
}
