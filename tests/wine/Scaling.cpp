#include "Scaling.h"

#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <vector>

#include "Checks.h"
#include "Expected.h"
#include "Layout.h"
#include "Program.h"
#include "Remote.h"

namespace {

// A font handle belongs to the process that made it (Wine cannot even describe
// another process's), so the fonts are made again here the way their owners
// make them: the dialog's from its template at the window's scaling, the
// message box's from the system's message font.
HFONT DialogFont(int dpi) {
    LOGFONTW font {};
    font.lfHeight = -::MulDiv(kFontPoints, dpi, 72);
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy(font.lfFaceName, kFontFace);
    return ::CreateFontIndirectW(&font);
}

HFONT MessageFont() {
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

// The room a text needs in font, measured in the control's own DC: on one
// line, or broken into lines as wide as the control when wrap is set.
SIZE TextExtent(HWND control, HFONT font, const std::wstring& text, bool wrap) {
    const HDC dc = ::GetDC(control);
    const HGDIOBJ before = ::SelectObject(dc, font);
    RECT room {};
    ::GetClientRect(control, &room);
    if (!wrap) room.right = 0x7FFF;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(dc, before);
    ::ReleaseDC(control, dc);
    return {room.right - room.left, room.bottom - room.top};
}

// The text fits the control's client area less what the control draws at its
// sides (sideMargin on the left and on the right).
void CheckTextFits(HWND control, HFONT font, const std::wstring& text, int sideMargin, bool wrap,
                   const std::string& what) {
    const SIZE extent = TextExtent(control, font, text, wrap);
    RECT client {};
    ::GetClientRect(control, &client);
    const int room = client.right - 2 * sideMargin;
    CHECK_TRUE(extent.cx <= room && extent.cy <= client.bottom,
               what + ": text " + std::to_string(extent.cx) + " x " + std::to_string(extent.cy) + " in room of " +
                   std::to_string(room) + " x " + std::to_string(client.bottom));
}

// The font made here is the dialog's own when its base units give the
// controls their sizes: the bar as wide as the shape says, 実行 16 high.
void CheckSameFont(const Program& program, const DialogShape& shape, HFONT font, const std::string& at) {
    const HDC dc = ::GetDC(program.dialog);
    const HGDIOBJ before = ::SelectObject(dc, font);
    TEXTMETRICW metrics {};
    ::GetTextMetricsW(dc, &metrics);
    SIZE alphabet {};
    ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &alphabet);
    ::SelectObject(dc, before);
    ::ReleaseDC(program.dialog, dc);
    const int unitWidth = (alphabet.cx / 26 + 1) / 2;
    RECT bar {}, ok {};
    ::GetWindowRect(program.Item(1006), &bar);
    ::GetWindowRect(program.Item(IDOK), &ok);
    CheckEq(bar.right - bar.left, ::MulDiv(shape.barWidth, unitWidth, 4),
            at + ": the bar's width from the template's font");
    CheckEq(ok.bottom - ok.top, ::MulDiv(16, metrics.tmHeight, 8), at + ": 実行's height from the template's font");
}

void CheckDialogTexts(const Program& program, const DialogShape& shape, int dpi) {
    const std::string at = std::to_string(dpi) + " dpi";
    const HFONT font = DialogFont(dpi);
    CheckSameFont(program, shape, font, at);
    const int edge = ::GetSystemMetrics(SM_CXEDGE);
    // A push button draws its edge and, a pixel inside it, the focus rectangle.
    const int buttonMargin = 2 * edge + ::MulDiv(1, dpi, 96);
    for (HWND child : Children(program.dialog)) {
        const std::wstring className = ClassName(child);
        const std::string what = at + ": " + Utf8(className) + " " +
                                 std::to_string(static_cast<short>(::GetDlgCtrlID(child)));
        if (_wcsicmp(className.c_str(), L"SysDateTimePick32") == 0) {
            SYSTEMTIME shown {};
            if (GetPickerTime(program.info.hProcess, child, shown) != GDT_VALID) {
                Fail(what + ": the picker holds no date");
                continue;
            }
            // The picker's text stands left of its drop-down button, inside its edge.
            const SIZE extent = TextExtent(child, font, PickerText(shown), false);
            RECT client {};
            ::GetClientRect(child, &client);
            const int room = client.right - ::GetSystemMetrics(SM_CXVSCROLL) - 2 * edge;
            CHECK_TRUE(extent.cx <= room && extent.cy <= client.bottom,
                       what + ": date " + std::to_string(extent.cx) + " x " + std::to_string(extent.cy) +
                           " in room of " + std::to_string(room) + " x " + std::to_string(client.bottom));
            continue;
        }
        const std::wstring text = WindowText(child);
        if (text.empty()) continue;
        const LONG style = static_cast<LONG>(::GetWindowLongPtrW(child, GWL_STYLE)) & BS_TYPEMASK;
        const bool button = _wcsicmp(className.c_str(), L"Button") == 0;
        if (button && style == BS_GROUPBOX) {
            // A group box's caption stands on its top edge, inset by a character or so.
            CheckTextFits(child, font, text, buttonMargin, false, what);
        } else if (button && (style == BS_AUTORADIOBUTTON || style == BS_RADIOBUTTON)) {
            // A radio button's text stands right of its circle and a gap.
            const int circle = ::MulDiv(13, dpi, 96) + ::MulDiv(4, dpi, 96);
            const SIZE extent = TextExtent(child, font, text, false);
            RECT client {};
            ::GetClientRect(child, &client);
            CHECK_TRUE(extent.cx <= client.right - circle && extent.cy <= client.bottom,
                       what + ": text " + std::to_string(extent.cx) + " x " + std::to_string(extent.cy) +
                           " beside its circle in room of " + std::to_string(client.right - circle) + " x " +
                           std::to_string(client.bottom));
        } else {
            CheckTextFits(child, font, text, button ? buttonMargin : 0, false, what);
        }
    }
    ::DeleteObject(font);
}

}  // namespace

void CheckScaling(const std::wstring& exe, const std::wstring& work, int dpi, const DialogKind& kind,
                  const DialogShape& shape, const std::wstring& refusal) {
    const std::string at = std::to_string(dpi) + " dpi";
    const HDC screen = ::GetDC(nullptr);
    CheckEq(::GetDeviceCaps(screen, LOGPIXELSY), dpi, "the prefix is set to " + at);
    ::ReleaseDC(nullptr, screen);

    Program program;
    if (!Start(exe, program, kind)) return;
    // Wine answers another process's window with the caller's own awareness and
    // scaling, so that the dialog is laid out for this scaling shows in its sizes.
    CheckLayout(program, shape);
    CheckDialogTexts(program, shape, dpi);
    const std::string shot = std::string(&kind == &kExportDialog ? "export-" : "") + "scaling-" + std::to_string(dpi);
    Screenshot(shot + "-dialog", program.dialog);

    // A refusal's message box, at the same scaling.
    SetText(program.Item(1002), Join(work, L"nobook") + L"\\");
    SetText(program.Item(1003), Join(work, L"nobook") + L"\\");
    Click(program.Item(IDOK));
    if (const HWND box = WaitForOwnedDialog(program, program.dialog)) {
        Settle(program.info.hProcess);
        const HWND text = ::GetDlgItem(box, 0xFFFF);
        CheckEq(WindowText(text), refusal, at + ": the message box's text");
        const HFONT font = MessageFont();
        CheckTextFits(text, font, WindowText(text), 0, true, at + ": message box text");
        for (HWND child : Children(box))
            if (_wcsicmp(ClassName(child).c_str(), L"Button") == 0 && ::IsWindowVisible(child))
                CheckTextFits(child, font, WindowText(child), 2 * ::GetSystemMetrics(SM_CXEDGE), false,
                              at + ": message box button");
        ::DeleteObject(font);
        Screenshot(shot + "-message", box);
        Click(::GetDlgItem(box, IDOK));
        CHECK_TRUE(WaitForWindowGone(box), at + ": the message box closes with OK");
    } else {
        Fail(at + ": no message box appeared");
    }
    // The refused run ends on its own thread once the box is gone; a click before
    // the dialog gives its controls back is not for it.
    CHECK_TRUE(WaitForEnabled(program.Item(IDCANCEL)), at + ": キャンセル takes input again");
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), at + ": the program ends with キャンセル");
    Note("scaling checked at " + at);
}
