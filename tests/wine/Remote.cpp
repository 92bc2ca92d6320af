/*
 * Drives the windows of another process and hands an outside script what it does not do itself.
 * Window lookups go through enumeration callbacks that get a small struct by pointer, and waits
 * are polling loops with a time limit. Messages whose answer is needed are sent with a time-out,
 * so a hung target cannot hang the caller. Picker dates travel through memory allocated in the
 * target. Screenshots and real mouse input become numbered lines on stdout, each answered by a
 * file in the sync folder, so SetSyncFolder must come before the first of them.
 */
#include "Remote.h"

#include <commctrl.h>

#include <cstdio>

#include "Checks.h"

namespace {

std::wstring g_syncFolder;
// Raised before use, so a process's first request is 1 and is done when ack-1 exists. The numbers
// start over in each process, so the folder must hold no older acknowledgements.
int g_requestNumber = 0;

struct Search {
    DWORD processId;
    const std::function<bool(HWND)>* match;
    HWND found;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // In an enumeration callback TRUE goes on to the next window; FALSE, once a match is stored,
    // stops.
    if (owner != search->processId || !::IsWindowVisible(window)) return TRUE;
    if (!(*search->match)(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// Asks the test script for something and waits until it has been done.
void Request(const std::string& line) {
    const int number = ++g_requestNumber;
    std::printf("REQUEST %d %s\n", number, line.c_str());
    // Output to a pipe is buffered: without the flush the line could stay here while the loop
    // below waits for its answer.
    std::fflush(stdout);
    const std::wstring ack = g_syncFolder + L"\\ack-" + std::to_wstring(number);
    // 600 rounds of 100 ms give the script about a minute.
    for (int waited = 0; waited < 600; ++waited) {
        if (::GetFileAttributesW(ack.c_str()) != INVALID_FILE_ATTRIBUTES) return;
        ::Sleep(100);
    }
    Fail("the test script did not answer: " + line);
}

}  // namespace

std::wstring WindowText(HWND window) {
    // GetWindowTextW does not fetch a control's text from another process, so the messages are
    // sent directly.
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return L"<no answer>";
    // WM_GETTEXT counts the terminating null in the size it is given but not in its answer; the
    // resize below drops it again.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                          5000, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

HWND WaitForWindow(DWORD processId, const std::function<bool(HWND)>& match, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        Search search {processId, &match, nullptr};
        ::EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (::GetTickCount() - start > timeoutMs) return nullptr;
        ::Sleep(100);
    }
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs) {
    return WaitUntil([window] { return !::IsWindow(window) || !::IsWindowVisible(window); }, timeoutMs);
}

bool WaitForEnabled(HWND window, DWORD timeoutMs) {
    return WaitUntil([window] { return ::IsWindowEnabled(window) != FALSE; }, timeoutMs);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    // The condition is asked before the clock, so even a time-out of 0 asks it once.
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs) return false;
        ::Sleep(50);
    }
    return true;
}

namespace {

struct Gather {
    DWORD processId;
    HWND owner;
    std::vector<HWND> found;
};

// A named callback: a lambda has no calling convention of the system's on 32-bit Windows.
BOOL CALLBACK GatherOwnedDialog(HWND window, LPARAM data) {
    auto* g = reinterpret_cast<Gather*>(data);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid == g->processId && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == g->owner &&
        ClassName(window) == L"#32770")
        g->found.push_back(window);
    return TRUE;
}

struct Find {
    const std::wstring* className;
    const std::wstring* text;
    HWND found;
};

BOOL CALLBACK FindMatchingChild(HWND window, LPARAM data) {
    auto* f = reinterpret_cast<Find*>(data);
    // Class names compare without regard to case, texts exactly. The class is tested first, so
    // only windows of that class are asked for their text.
    if (_wcsicmp(ClassName(window).c_str(), f->className->c_str()) == 0 && WindowText(window) == *f->text) {
        f->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> OwnedDialogs(DWORD processId, HWND owner) {
    Gather gather {processId, owner, {}};
    ::EnumWindows(GatherOwnedDialog, reinterpret_cast<LPARAM>(&gather));
    return gather.found;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    // Direct children only, whereas FindChild's enumeration also goes down into their children.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
    Find find {&className, &text, nullptr};
    ::EnumChildWindows(parent, FindMatchingChild, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

void Settle(HANDLE process) { ::WaitForInputIdle(process, 5000); }

void Click(HWND button) { ::PostMessageW(button, BM_CLICK, 0, 0); }

RemoteBuffer::RemoteBuffer(HANDLE process, std::size_t size)
    : m_process(process),
      m_address(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
    // MEM_RELEASE demands a size of 0 and frees the whole allocation. The process handle is not
    // closed here and must stay open until then.
    if (m_address != nullptr) ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
}

bool RemoteBuffer::Write(const void* data, std::size_t size) {
    SIZE_T done = 0;
    return m_address != nullptr && ::WriteProcessMemory(m_process, m_address, data, size, &done) && done == size;
}

bool RemoteBuffer::Read(void* data, std::size_t size) const {
    SIZE_T done = 0;
    return m_address != nullptr && ::ReadProcessMemory(m_process, m_address, data, size, &done) && done == size;
}

bool SetPickerTime(HANDLE process, HWND picker, const SYSTEMTIME& time) {
    RemoteBuffer buffer(process, sizeof time);
    if (!buffer.Write(&time, sizeof time)) return false;
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(picker, DTM_SETSYSTEMTIME, GDT_VALID, buffer.Address(), SMTO_ABORTIFHUNG, 5000,
                                 &result) &&
           result != 0;
}

DWORD GetPickerTime(HANDLE process, HWND picker, SYSTEMTIME& time) {
    RemoteBuffer buffer(process, sizeof time);
    DWORD_PTR result = GDT_ERROR;
    if (!::SendMessageTimeoutW(picker, DTM_GETSYSTEMTIME, 0, buffer.Address(), SMTO_ABORTIFHUNG, 5000, &result))
        return GDT_ERROR;
    // Only GDT_VALID comes with a date; for other answers time keeps what it held.
    if (result == GDT_VALID && !buffer.Read(&time, sizeof time)) return GDT_ERROR;
    return static_cast<DWORD>(result);
}

void SetSyncFolder(const std::wstring& folder) { g_syncFolder = folder; }

void Screenshot(const std::string& name, HWND cropTo) {
    RECT r {};
    if (cropTo == nullptr || !::GetWindowRect(cropTo, &r)) return Request("SHOT " + name);
    // Left, top, width, height: a window from (10, 20) to (110, 70) sends "10 20 100 50".
    Request("SHOT " + name + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
            std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));
}

void RealClick(int x, int y) { Request("CLICK " + std::to_string(x) + " " + std::to_string(y)); }

void RealMove(int x, int y) { Request("MOVE " + std::to_string(x) + " " + std::to_string(y)); }
