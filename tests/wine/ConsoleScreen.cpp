// Runs a command on a console of its own, set to a chosen output code page and
// wide enough that no line wraps, and prints what the console's screen shows
// afterwards, row by row, as UTF-8 on the standard output it was started with,
// then "EXIT status". What a program wrote as characters (WriteConsoleW) shows
// as itself; bytes written to the console are read in its code page.
//
//   console_screen CODEPAGE PROGRAM [ARGUMENT...]
//   console_screen --raw CODEPAGE PROGRAM REST   REST is the rest of the command line as typed,
//                                                quotes and all
//   console_screen --alone PROGRAM               started as Explorer starts a console program, on
//                                                a console of its own and alone on it: the screen
//                                                is read once it waits, "WAITING yes|no", then
//                                                Enter is pressed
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

// Every row of the screen up to the cursor's: what was written, and nothing of the empty rows below.
bool PutScreen(HANDLE report, HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (!::GetConsoleScreenBufferInfo(screen, &info)) {
        Put(report, "FAIL the screen cannot be read\n");
        return false;
    }
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, cells.data(), info.dwSize.X, COORD {0, row}, &read);
        cells.resize(read);
        cells.erase(cells.find_last_not_of(L' ') + 1);
        Put(report, Utf8(cells) + "\n");
    }
    return true;
}

// Waits until the process has used no processor time for a second (it waits
// for input, or has ended); false after 30 seconds.
bool WaitUntilIdle(HANDLE process) {
    ULONGLONG before = ~0ull;
    for (int tick = 0; tick < 300; ++tick) {
        FILETIME created, ended, kernel, user;
        if (!::GetProcessTimes(process, &created, &ended, &kernel, &user)) return false;
        const ULONGLONG used = ((static_cast<ULONGLONG>(kernel.dwHighDateTime) << 32) | kernel.dwLowDateTime) +
                               ((static_cast<ULONGLONG>(user.dwHighDateTime) << 32) | user.dwLowDateTime);
        if (tick % 10 == 9) {
            if (used == before) return true;
            before = used;
        }
        if (::WaitForSingleObject(process, 100) == WAIT_OBJECT_0) return true;
    }
    return false;
}

// The program double-clicked: whatever it says must stay on the screen until Enter is pressed.
int RunAlone(HANDLE report, const wchar_t* program) {
    std::wstring commandLine = Quoted(program);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                          &startup, &process)) {
        Put(report, "FAIL cannot start the program: error " + std::to_string(::GetLastError()) + "\n");
        return 1;
    }
    // Joining its console earlier would make the program see a second process on it.
    const bool idle = WaitUntilIdle(process.hProcess);
    ::FreeConsole();
    if (!idle || !::AttachConsole(process.dwProcessId)) {
        Put(report, "FAIL the program's console cannot be joined\n");
        ::TerminateProcess(process.hProcess, 1);
        return 1;
    }
    const HANDLE screen = OpenInheritable(L"CONOUT$");
    const HANDLE keyboard = OpenInheritable(L"CONIN$");
    PutScreen(report, screen);
    const bool waiting = ::WaitForSingleObject(process.hProcess, 500) == WAIT_TIMEOUT;
    Put(report, std::string("WAITING ") + (waiting ? "yes" : "no") + "\n");
    INPUT_RECORD keys[2] {};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    ::WriteConsoleInputW(keyboard, keys, 2, &written);
    const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) ::TerminateProcess(process.hProcess, 1);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    Put(report, ended ? "EXIT " + std::to_string(status) + "\n" : std::string("FAIL Enter did not end it\n"));
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const HANDLE report = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc == 3 && std::wcscmp(argv[1], L"--alone") == 0) return RunAlone(report, argv[2]);
    const bool raw = argc == 5 && std::wcscmp(argv[1], L"--raw") == 0;
    if (raw) {
        ++argv;
        --argc;
    }
    if (argc < 3) {
        Put(report, "usage: console_screen [--raw] CODEPAGE PROGRAM [ARGUMENT...] | --alone PROGRAM\n");
        return 2;
    }
    const UINT codePage = static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10));

    ::FreeConsole();
    // Wine starts the console's host as a process of its own; on a loaded
    // machine the first request may find it not yet answering.
    bool allocated = false;
    const DWORD start = ::GetTickCount();
    while (!(allocated = ::AllocConsole() != FALSE) && ::GetTickCount() - start < 60000) ::Sleep(200);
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
    for (int i = 3; i < argc; ++i) commandLine += L" " + (raw ? std::wstring(argv[i]) : Quoted(argv[i]));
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

    if (!PutScreen(report, screen)) return 1;
    Put(report, "EXIT " + std::to_string(status) + "\n");
    return 0;
}
