#include "Scaling.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "Checks.h"
#include "Expected.h"
#include "Layout.h"
#include "Program.h"
#include "Remote.h"

namespace {

// The font a control draws with, made again in this process from its description.
HFONT CopyOfControlFont(HWND control) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW description {};
    if (font == nullptr || ::GetObjectW(font, sizeof description, &description) != sizeof description) return nullptr;
    return ::CreateFontIndirectW(&description);
}

// The room a control's text needs, drawn in the control's own font and DC:
// on one line, or broken into lines as wide as the control when wrap is set.
SIZE TextExtent(HWND control, const std::wstring& text, bool wrap) {
    SIZE extent {-1, -1};
    const HFONT font = CopyOfControlFont(control);
    if (font == nullptr) {
        Fail("the font of control " + std::to_string(::GetDlgCtrlID(control)) + " cannot be read");
        return extent;
    }
    const HDC dc = ::GetDC(control);
    const HGDIOBJ before = ::SelectObject(dc, font);
    RECT room {};
    ::GetClientRect(control, &room);
    if (!wrap) room.right = 0x7FFF;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    extent = {room.right - room.left, room.bottom - room.top};
    ::SelectObject(dc, before);
    ::ReleaseDC(control, dc);
    ::DeleteObject(font);
    return extent;
}

// The text fits the client area less what the control itself draws at its sides.
void CheckTextFits(HWND control, const std::wstring& text, int sideMargin, bool wrap, const std::string& what) {
    const SIZE extent = TextExtent(control, text, wrap);
    RECT client {};
    ::GetClientRect(control, &client);
    const int room = client.right - 2 * sideMargin;
    const bool fits = extent.cx >= 0 && extent.cx <= room && extent.cy <= client.bottom;
    CHECK_TRUE(fits, what + ": text " + std::to_string(extent.cx) + " x " + std::to_string(extent.cy) + " in room of " +
                         std::to_string(room) + " x " + std::to_string(client.bottom));
    std::printf("note %s: text %ld x %ld, room %d x %ld\n", what.c_str(), extent.cx, extent.cy, room, client.bottom);
}

void CheckDialogTexts(const Program& program, int dpi) {
    // Push buttons draw an edge and, inside it, the focus rectangle.
    const int buttonMargin = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::MulDiv(1, dpi, 96);
    for (HWND child : Children(program.dialog)) {
        const std::wstring className = ClassName(child);
        const std::string what = std::to_string(dpi) + " dpi: " + Utf8(className) + " " +
                                 std::to_string(static_cast<short>(::GetDlgCtrlID(child)));
        if (_wcsicmp(className.c_str(), L"SysDateTimePick32") == 0) {
            SYSTEMTIME shown {};
            if (GetPickerTime(program.info.hProcess, child, shown) != GDT_VALID) {
                Fail(what + ": the picker holds no date");
                continue;
            }
            // The drop-down button takes the right end.
            const int button = ::GetSystemMetrics(SM_CXVSCROLL);
            const SIZE extent = TextExtent(child, PickerText(shown), false);
            RECT client {};
            ::GetClientRect(child, &client);
            const int room = client.right - button - 2 * ::GetSystemMetrics(SM_CXEDGE);
            CHECK_TRUE(extent.cx >= 0 && extent.cx <= room && extent.cy <= client.bottom,
                       what + ": date " + std::to_string(extent.cx) + " wide in room of " + std::to_string(room));
            std::printf("note %s: date %ld x %ld, room %d x %ld\n", what.c_str(), extent.cx, extent.cy, room,
                        client.bottom);
            continue;
        }
        const std::wstring text = WindowText(child);
        if (text.empty()) continue;
        const bool button = _wcsicmp(className.c_str(), L"Button") == 0;
        CheckTextFits(child, text, button ? buttonMargin : 0, false, what);
    }
}

}  // namespace

void CheckScaling(const std::wstring& exe, const std::wstring& work, int dpi) {
    const std::string at = std::to_string(dpi) + " dpi";
    const HDC screen = ::GetDC(nullptr);
    CheckEq(::GetDeviceCaps(screen, LOGPIXELSY), dpi, "the prefix is set to " + at);
    ::ReleaseDC(nullptr, screen);

    Program program;
    if (!Start(exe, program)) return;
    CheckEq(static_cast<long long>(::GetDpiForWindow(program.dialog)), dpi, "the dialog is shown at " + at);
    CheckEq(::GetAwarenessFromDpiAwarenessContext(::GetWindowDpiAwarenessContext(program.dialog)),
            DPI_AWARENESS_PER_MONITOR_AWARE, at + ": the dialog is aware of each monitor's scaling");
    CheckLayout(program);
    CheckDialogTexts(program, dpi);
    Screenshot("scaling-" + std::to_string(dpi) + "-dialog", program.dialog);

    // A refusal's message box, at the same scaling.
    SetText(program.Item(1002), Join(work, L"nobook") + L"\\");
    SetText(program.Item(1003), Join(work, L"nobook") + L"\\");
    Click(program.Item(IDOK));
    if (const HWND box = WaitForOwnedDialog(program, program.dialog)) {
        Settle(program.info.hProcess);
        const HWND text = ::GetDlgItem(box, 0xFFFF);
        CheckEq(WindowText(text), kMsgBookNotFound, at + ": the message box's text");
        CheckTextFits(text, WindowText(text), 0, true, at + ": message box text");
        for (HWND child : Children(box))
            if (_wcsicmp(ClassName(child).c_str(), L"Button") == 0 && ::IsWindowVisible(child))
                CheckTextFits(child, WindowText(child), 2 * ::GetSystemMetrics(SM_CXEDGE), false,
                              at + ": message box button");
        Screenshot("scaling-" + std::to_string(dpi) + "-message", box);
        Click(::GetDlgItem(box, IDOK));
        CHECK_TRUE(WaitForWindowGone(box), at + ": the message box closes with OK");
    } else {
        Fail(at + ": no message box appeared");
    }
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), at + ": the program ends with キャンセル");
    Note("scaling checked at " + at);
}
