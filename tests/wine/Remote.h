#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Driving another process's windows: only messages that carry no pointer, or
// that the system marshals (texts), or that point into the target's own memory.

// How long a check waits for what it expects: many times what a quiet machine
// needs, so that a busy one never fails it; a condition met ends the wait at once.
constexpr DWORD kPatienceMs = 60000;
// Whether condition came true before timeoutMs passed (asked every 50 ms).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kPatienceMs);

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
// Waits (up to timeoutMs) for a visible top-level window of the process that matches.
HWND WaitForWindow(DWORD processId, const std::function<bool(HWND)>& match, DWORD timeoutMs = 20000);
// Waits until the window is gone.
bool WaitForWindowGone(HWND window, DWORD timeoutMs = 20000);
// Waits until the window takes input (a control given back after a run).
bool WaitForEnabled(HWND window, DWORD timeoutMs = 20000);
// Visible top-level dialogs (#32770) of the process owned by owner.
std::vector<HWND> OwnedDialogs(DWORD processId, HWND owner);
std::vector<HWND> Children(HWND parent);
// A child whose class is className and whose text is text; null when none.
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text);
// Waits until the process's GUI thread is idle in its message loop.
void Settle(HANDLE process);

// Presses a push button the way a click does, without waiting for what it opens.
void Click(HWND button);

// Memory in the target process for messages that point to their data.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, std::size_t size);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    bool Write(const void* data, std::size_t size);
    bool Read(void* data, std::size_t size) const;
    LPARAM Address() const { return reinterpret_cast<LPARAM>(m_address); }

private:
    HANDLE m_process;
    void* m_address;
};

bool SetPickerTime(HANDLE process, HWND picker, const SYSTEMTIME& time);
// GDT_VALID with time filled, or the picker's other answer.
DWORD GetPickerTime(HANDLE process, HWND picker, SYSTEMTIME& time);

// Requests to the test script, which answers by creating an acknowledgement file.
void SetSyncFolder(const std::wstring& folder);
// The whole screen, or only the window cropTo covers.
void Screenshot(const std::string& name, HWND cropTo = nullptr);
// A real mouse click at a screen point of the virtual desktop.
void RealClick(int x, int y);
// The real mouse moved to a screen point of the virtual desktop.
void RealMove(int x, int y);
