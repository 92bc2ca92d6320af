/*
 * Starts a dialog program, drives it from outside and checks its common behaviour. Start fills the
 * Program with the kind, the process handles and the main window; the other helpers read these, so
 * it must have succeeded first, and WaitForExit comes last because it closes the handles. Message
 * boxes are found as dialogs owned by the main window, and the kind supplies the captions and
 * control ids that differ between the two programs.
 */
#include "Program.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "Checks.h"
#include "Expected.h"
#include "ExportExpected.h"
#include "Remote.h"

// Window caption, message box caption, stop question, then the controls CheckDialogKept expects to
// be enabled again after a refusal.
const DialogKind kConversionDialog {kCaption, L"Pelorin", kMsgStopConversionQuestion, {1000, 1001, 1005, 1004, IDOK}};
const DialogKind kExportDialog {
    kExportCaption, L"PelorinExport", kMsgStopExportQuestion, {1000, 1001, 1010, 1011, 1012, 1005, 1004, IDOK}};

// Keeps the address of kind, so it must outlive program; the two kinds above are globals. The main
// window is recognised by its exact caption among the windows of the new process.
bool Start(const std::wstring& exe, Program& program, const DialogKind& kind) {
    program.kind = &kind;
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    // Quoted, so that a path with spaces stays one argument. A string of its own, because
    // CreateProcessW may write into the command line it is given.
    std::wstring command = L"\"" + exe + L"\"";
    if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &program.info)) {
        Fail("cannot start " + Utf8(exe));
        return false;
    }
    program.dialog = WaitForWindow(program.Pid(), [&kind](HWND w) { return WindowText(w) == kind.caption; });
    if (program.dialog == nullptr) {
        Fail("the main dialog did not appear");
        ::TerminateProcess(program.info.hProcess, 1);
        return false;
    }
    Settle(program.info.hProcess);
    return true;
}

// Gives the program 20 seconds to end by itself, then kills it and returns false. The handles are
// closed in both cases, so it may be called once and nothing may use them afterwards.
bool WaitForExit(Program& program) {
    const bool ended = ::WaitForSingleObject(program.info.hProcess, 20000) == WAIT_OBJECT_0;
    if (!ended) ::TerminateProcess(program.info.hProcess, 1);
    ::CloseHandle(program.info.hThread);
    ::CloseHandle(program.info.hProcess);
    return ended;
}

// Adds the backslash without looking, so folder must not end with one.
std::wstring Join(const std::wstring& folder, const std::wstring& name) { return folder + L"\\" + name; }

// The names directly in folder, sorted, each with a semicolon after it: a.txt and b.txt give
// a.txt;b.txt; while an empty folder gives an empty string and an absent one <missing>. Two
// listings can thus be compared as plain strings.
std::wstring Listing(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW(Join(folder, L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return L"<missing>";
    std::vector<std::wstring> found;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") found.push_back(name);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    // Wine lists a Unix folder in the order the file system keeps.
    std::sort(found.begin(), found.end());
    std::wstring names;
    for (const std::wstring& name : found) names += name + L";";
    return names;
}

// Windows carries the text of WM_SETTEXT over to the other process. The call returns when the
// control has handled it, or gives up after five seconds or on a hung program; later checks of the
// text then show it.
void SetText(HWND control, const std::wstring& text) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                          &result);
}

// #32770 is the window class of dialogs, message boxes included. The owner tells a box of this
// dialog from other windows of the process. Returns null when the time runs out.
HWND WaitForOwnedDialog(const Program& program, HWND owner, DWORD timeoutMs) {
    return WaitForWindow(
        program.Pid(), [owner](HWND w) { return ::GetWindow(w, GW_OWNER) == owner && ClassName(w) == L"#32770"; },
        timeoutMs);
}

std::wstring AnswerMessageBox(const Program& program, const std::string& shot) {
    const HWND box = WaitForOwnedDialog(program, program.dialog);
    if (box == nullptr) {
        Fail("no message box appeared (" + shot + ")");
        return L"<none>";
    }
    Settle(program.info.hProcess);
    CheckEq(WindowText(box), program.kind->boxCaption, shot + ": message box caption");
    const std::wstring text = WindowText(::GetDlgItem(box, 0xFFFF));
    std::vector<std::wstring> buttons;
    for (HWND child : Children(box))
        if (_wcsicmp(ClassName(child).c_str(), L"Button") == 0 && ::IsWindowVisible(child))
            buttons.push_back(WindowText(child));
    CheckEq(static_cast<long long>(buttons.size()), 1, shot + ": one button");
    CHECK_TRUE(!::IsWindowEnabled(program.dialog), shot + ": the box is modal to the dialog");
    CHECK_TRUE(::GetWindowThreadProcessId(box, nullptr) == ::GetWindowThreadProcessId(program.dialog, nullptr),
               shot + ": the box is shown from the dialog's thread");
    Screenshot(shot);
    Click(::GetDlgItem(box, IDOK));
    CHECK_TRUE(WaitForWindowGone(box), shot + ": the box closes with OK");
    return text;
}

// Waits for the box with exactly this text, not just for any box, as other messages may come up
// during a run. Returns false if it does not appear in time.
bool AnswerQuestion(const Program& program, const std::wstring& text, int answer, const std::string& shot,
                    DWORD timeoutMs) {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = OwnedBoxWithText(program, text)) != nullptr; }, timeoutMs)) {
        Fail("the question did not appear (" + shot + ")");
        return false;
    }
    Settle(program.info.hProcess);
    CheckEq(WindowText(box), program.kind->boxCaption, shot + ": message box caption");
    CHECK_TRUE(::GetDlgItem(box, IDYES) != nullptr && ::GetDlgItem(box, IDNO) != nullptr,
               shot + ": the box asks, はい or いいえ");
    CHECK_TRUE(!::IsWindowEnabled(program.dialog), shot + ": the box is modal to the dialog");
    Screenshot(shot, program.dialog);
    // A real click, as a person answers: under Wine a pressed button keeps the
    // pointer held past its box, so the next real click elsewhere is lost.
    RECT button {};
    ::GetWindowRect(::GetDlgItem(box, answer), &button);
    // Aims at the middle of the button, in screen coordinates.
    RealClick((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    CHECK_TRUE(WaitForWindowGone(box), shot + ": the box closes with its answer");
    return true;
}

// The whole text must match; with several boxes open the first match is returned, with none null.
HWND OwnedBoxWithText(const Program& program, const std::wstring& text) {
    for (HWND box : OwnedDialogs(program.Pid(), program.dialog))
        if (WindowText(::GetDlgItem(box, 0xFFFF)) == text) return box;
    return nullptr;
}

// Minutes, seconds and the day of the week stay 0.
SYSTEMTIME Day(WORD year, WORD month, WORD day, WORD hour) {
    SYSTEMTIME time {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    return time;
}

// Leaves out the time of day, which the callers' dates may carry.
bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// Pads month and day with zeros: 10 March 2002 becomes 2002年03月10日.
std::wstring PickerText(const SYSTEMTIME& day) {
    wchar_t text[32];
    swprintf(text, 32, L"%04u年%02u月%02u日", day.wYear, day.wMonth, day.wDay);
    return text;
}

// For a finished run whose dialog is still open. PBM_GETRANGE returns the low limit for TRUE and
// the high one for FALSE; with no pointer passed, these messages work across processes.
void CheckProgressFull(const Program& program, int days) {
    const HWND bar = program.Item(1006);
    CheckEq(::SendMessageW(bar, PBM_GETRANGE, TRUE, 0), 0, "progress low limit");
    CheckEq(::SendMessageW(bar, PBM_GETRANGE, FALSE, 0), days, "progress high limit is the day count");
    CheckEq(::SendMessageW(bar, PBM_GETPOS, 0, 0), days, "progress stepped once per day");
}

// Asks the window itself, point by point, from the top row down and from right to left, so it
// needs no knowledge of the caption's measures. The search stops after 80 rows or 120 columns; if
// nothing is found, point is left as it was.
bool FindCloseBox(HWND dialog, POINT& point) {
    RECT window {};
    ::GetWindowRect(dialog, &window);
    // The point on the caption that the window itself calls HTCLOSE, a little inside the box.
    for (int y = window.top + 1; y < window.bottom && y < window.top + 80; ++y)
        for (int x = window.right - 2; x > window.right - 120 && x > window.left; --x)
            if (::SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                // The first hit is at the box's top right edge, so the point moves inward: a hit
                // at 790, 5 gives 784, 11.
                point = {x - 6, y + 6};
                return true;
            }
    return false;
}

// After a refusal the dialog is still there, usable, with what the user had entered.
void CheckDialogKept(const Program& program, const std::wstring& source, const std::wstring& output,
                     const SYSTEMTIME& start, const SYSTEMTIME& end, const std::string& what) {
    // The run ends on its own thread once the box is gone; the dialog then gives the controls back, the focus last.
    GUITHREADINFO gui {};
    gui.cbSize = sizeof gui;
    // The focus is the last thing given back, so once it is on 実行 the checks below may look at the
    // rest. If the wait runs out, the focus check reports it.
    WaitUntil([&] { return ::GetGUIThreadInfo(program.info.dwThreadId, &gui) && gui.hwndFocus == program.Item(IDOK); });
    CHECK_TRUE(::IsWindowVisible(program.dialog) && ::IsWindowEnabled(program.dialog),
               what + ": the dialog stays open");
    for (int id : program.kind->inputControls)
        CHECK_TRUE(::IsWindowEnabled(program.Item(id)),
                   what + ": control " + std::to_string(id) + " takes input again");
    CHECK_TRUE(gui.hwndFocus == program.Item(IDOK), what + ": the focus is back on 実行");
    CheckEq(WindowText(program.Item(1002)), source, what + ": source text kept");
    CheckEq(WindowText(program.Item(1003)), output, what + ": output text kept");
    SYSTEMTIME shown {};
    GetPickerTime(program.info.hProcess, program.Item(1005), shown);
    CHECK_TRUE(SameDay(shown, start), what + ": start date kept");
    GetPickerTime(program.info.hProcess, program.Item(1004), shown);
    CHECK_TRUE(SameDay(shown, end), what + ": end date kept");
}

// Compares the dates as formatted texts, so that a failure can show both in readable form and the
// time of day plays no part.
void CheckPickers(const Program& program, const SYSTEMTIME& first, const SYSTEMTIME& last, const std::string& what) {
    SYSTEMTIME shown {};
    CheckEq(GetPickerTime(program.info.hProcess, program.Item(1005), shown), GDT_VALID, what + ": start date");
    CheckEq(PickerText(shown), PickerText(first), what + ": start date");
    CheckEq(GetPickerTime(program.info.hProcess, program.Item(1004), shown), GDT_VALID, what + ": end date");
    CheckEq(PickerText(shown), PickerText(last), what + ": end date");
}
