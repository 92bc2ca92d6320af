#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Remote.h"

// The program under test as the driver holds it: starting and ending it, its
// folders and message boxes, the dates its pickers show.

// Which of the two dialog programs it is.
struct DialogKind {
    const wchar_t* caption;          // the dialog's
    const wchar_t* boxCaption;       // its message boxes'
    const wchar_t* stopQuestion;     // what キャンセル asks during a run
    std::vector<int> inputControls;  // the buttons and pickers a run takes away, in tab order (キャンセル stays)
};
// The conversion dialog (Pelorin.exe) and the export dialog (PelorinExport.exe).
extern const DialogKind kConversionDialog;
extern const DialogKind kExportDialog;

struct Program {
    PROCESS_INFORMATION info {};
    HWND dialog = nullptr;
    const DialogKind* kind = &kConversionDialog;

    DWORD Pid() const { return info.dwProcessId; }
    HWND Item(int id) const { return ::GetDlgItem(dialog, id); }
};

// Starts the program and waits for its main dialog.
bool Start(const std::wstring& exe, Program& program, const DialogKind& kind = kConversionDialog);
// Waits for the program to end (ending it when it does not) and lets its handles go.
bool WaitForExit(Program& program);

std::wstring Join(const std::wstring& folder, const std::wstring& name);
// Entry names directly in a folder, sorted, "." and ".." left out; "<missing>" when it does not exist.
std::wstring Listing(const std::wstring& folder);
void SetText(HWND control, const std::wstring& text);

HWND WaitForOwnedDialog(const Program& program, HWND owner, DWORD timeoutMs = 20000);
// Waits for the message box the dialog shows, checks it and presses its OK; its text.
std::wstring AnswerMessageBox(const Program& program, const std::string& shot);
// Waits for the dialog's question box that asks text (はい and いいえ), checks it
// and presses answer (IDYES or IDNO); false when none came.
bool AnswerQuestion(const Program& program, const std::wstring& text, int answer, const std::string& shot,
                    DWORD timeoutMs = kPatienceMs);
// Of the boxes the dialog shows now, the one whose text is text; null when none is.
HWND OwnedBoxWithText(const Program& program, const std::wstring& text);
// Call while the end message is up: the bar stands full.
void CheckProgressFull(const Program& program, int days);
// A screen point inside the dialog's close box; false when the caption has none.
bool FindCloseBox(HWND dialog, POINT& point);

// After a refusal the dialog is still there, usable, with what the user had entered.
void CheckDialogKept(const Program& program, const std::wstring& source, const std::wstring& output,
                     const SYSTEMTIME& start, const SYSTEMTIME& end, const std::string& what);

SYSTEMTIME Day(WORD year, WORD month, WORD day, WORD hour);
bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b);
// The start (1005) and end (1004) pickers hold these days.
void CheckPickers(const Program& program, const SYSTEMTIME& first, const SYSTEMTIME& last, const std::string& what);
// A date as the pickers show it: yyyy年MM月dd日.
std::wstring PickerText(const SYSTEMTIME& day);
