/*
 * Compares a freshly opened dialog with a DialogShape, first styles and controls, then geometry,
 * tab order, focus and start values. The size of a dialog unit is measured from two controls of
 * the running dialog, so the check does not depend on font or screen resolution. It must run
 * before anything is entered, as it expects empty folder texts and today in both pickers.
 */
#include "Layout.h"

#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "Checks.h"
#include "Expected.h"
#include "Remote.h"

void CheckLayout(const Program& program, const DialogShape& shape) {
    const HWND dialog = program.dialog;
    CheckEq(WindowText(dialog), shape.caption, "caption");
    const LONG style = static_cast<LONG>(::GetWindowLongPtrW(dialog, GWL_STYLE));
    const DWORD wanted = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    CHECK_TRUE((style & wanted) == wanted, "dialog window styles");
    CHECK_TRUE((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0, "no minimize, maximize or sizing");
    CHECK_TRUE((::GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0, "own taskbar button");

    // Controls in tab (creation) order, with ids, classes, texts and styles.
    const std::vector<HWND> children = Children(dialog);
    CheckEq(static_cast<long long>(children.size()), static_cast<long long>(shape.controlCount), "control count");
    // Windows and rows are paired by index up to the shorter list, so a wrong count is reported
    // once and the rest is still compared.
    for (std::size_t i = 0; i < children.size() && i < shape.controlCount; ++i) {
        const ExpectedControl& want = shape.controls[i];
        const std::string where = "control " + std::to_string(i + 1);
        // The id is narrowed to 16 signed bits, so a static control's 65535 compares as -1.
        CheckEq(static_cast<int>(static_cast<short>(::GetDlgCtrlID(children[i]))), want.id, where + " id");
        CHECK_TRUE(_wcsicmp(ClassName(children[i]).c_str(), want.className) == 0, where + " class");
        // A picker's text is the current date, which no table can hold; it is checked further
        // down.
        if (std::wstring(want.className) != L"SysDateTimePick32")
            CheckEq(WindowText(children[i]), want.text, where + " text");
        const DWORD actual = static_cast<DWORD>(::GetWindowLongPtrW(children[i], GWL_STYLE));
        // The progress bar trades its border for an edge of its own when it is created.
        const DWORD own = std::wstring(want.className) == L"msctls_progress32" ? WS_BORDER : 0;
        CheckEq(actual & ~own, want.style & ~own, where + " style");
    }

    // Positions: the progress bar gives the scale of a dialog unit; every control must sit on it.
    RECT bar {};
    ::GetWindowRect(program.Item(1006), &bar);
    RECT ok {};
    ::GetWindowRect(program.Item(IDOK), &ok);
    // Pixels per dialog unit: a bar of 288 units that is 576 pixels wide gives 2.0.
    const double unitX = (bar.right - bar.left) / static_cast<double>(shape.barWidth);
    // 16 is the height of 実行 in dialog units. Across and down have scales of their own, as a
    // dialog unit is not square in general.
    const double unitY = (ok.bottom - ok.top) / 16.0;
    // Window rectangles are in screen coordinates, the template's positions count from the client
    // area; this point links the two.
    POINT origin {0, 0};
    ::ClientToScreen(dialog, &origin);
    for (std::size_t i = 0; i < children.size() && i < shape.controlCount; ++i) {
        const ExpectedControl& want = shape.controls[i];
        RECT r {};
        ::GetWindowRect(children[i], &r);
        // Pixels are whole, the scaled values are not: x 97 at 1.5 pixels a unit is 145.5, so 145
        // and 146 both pass.
        const bool placed = std::abs((r.left - origin.x) - want.x * unitX) <= 1.5 &&
                            std::abs((r.top - origin.y) - want.y * unitY) <= 1.5 &&
                            std::abs((r.right - r.left) - want.cx * unitX) <= 1.5 &&
                            std::abs((r.bottom - r.top) - want.cy * unitY) <= 1.5;
        CHECK_TRUE(placed, "control " + std::to_string(i + 1) + " position and size");
    }
    RECT client {};
    ::GetClientRect(dialog, &client);
    CHECK_TRUE(
        std::abs(client.right - shape.width * unitX) <= 1.5 && std::abs(client.bottom - shape.height * unitY) <= 1.5,
        "dialog size");

    // The tab key walks the buttons and pickers in this order.
    HWND stop = program.Item(1000);
    // GetNextDlgTabItem only tells which control would come next, so the focus stays where it is
    // for the check below. A group of radio buttons counts as one stop.
    for (std::size_t i = 0; i < shape.tabStops; ++i) {
        CheckEq(::GetDlgCtrlID(stop), shape.tabOrder[i], "tab stop");
        stop = ::GetNextDlgTabItem(dialog, stop, FALSE);
    }
    CHECK_TRUE(stop == program.Item(1000), "tab order wraps to the first button");

    RECT window {};
    ::GetWindowRect(dialog, &window);
    RECT area {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // Adding both edges gives twice the centre and avoids halves: a window from 100 to 500 and an
    // area from 0 to 600 both make 600. A difference of 2 is one pixel at the centre.
    CHECK_TRUE(std::abs((window.left + window.right) - (area.left + area.right)) <= 2 &&
                   std::abs((window.top + window.bottom) - (area.top + area.bottom)) <= 2,
               "dialog centred on the screen");

    GUITHREADINFO gui {};
    // The size must be filled in, or the call fails. The query goes by thread id because GetFocus
    // knows only the focus of the caller's own queue.
    gui.cbSize = sizeof gui;
    ::GetGUIThreadInfo(program.info.dwThreadId, &gui);
    CHECK_TRUE(gui.hwndFocus == program.Item(1000), "focus on the source folder button");

    CheckEq(WindowText(program.Item(1002)), L"", "source folder text at start");
    CheckEq(WindowText(program.Item(1003)), L"", "output folder text at start");

    // Today, read before and after, so that midnight cannot make this fail.
    SYSTEMTIME before {};
    ::GetLocalTime(&before);
    for (int id : {1005, 1004}) {
        SYSTEMTIME shown {};
        const DWORD answer = GetPickerTime(program.info.hProcess, program.Item(id), shown);
        SYSTEMTIME after {};
        ::GetLocalTime(&after);
        CheckEq(answer, GDT_VALID, "picker " + std::to_string(id) + " holds a date");
        CHECK_TRUE(SameDay(shown, before) || SameDay(shown, after), "picker " + std::to_string(id) + " shows today");
        const std::wstring text = WindowText(program.Item(id));
        // An unreadable text is noted rather than failed; the date itself has been checked above.
        if (!text.empty()) {
            CHECK_TRUE(text == PickerText(before) || text == PickerText(after),
                       "picker " + std::to_string(id) + " text " + Utf8(text) + " is yyyy年MM月dd日");
        } else {
            std::printf("note picker text cannot be read by message here; see the screenshot\n");
        }
    }
    Note("layout checked");
}
