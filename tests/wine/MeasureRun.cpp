/*
 * Times one conversion through the dialog. It enters folders and dates, clicks 実行 and answers box
 * after box until the text is kMsgFinished. The figure includes the time spent answering the
 * earlier boxes.
 */
#include "MeasureRun.h"

#include <windows.h>

#include <cstdio>

#include "Checks.h"
#include "Expected.h"
#include "Program.h"
#include "Remote.h"

namespace {

// Reads the same columns as YYYY-MM-DD has; stoi throws on a part that is no number.
SYSTEMTIME ParseDay(const std::wstring& text) {
    return Day(static_cast<WORD>(std::stoi(text.substr(0, 4))), static_cast<WORD>(std::stoi(text.substr(5, 2))),
               static_cast<WORD>(std::stoi(text.substr(8, 2))), 0);
}

}  // namespace

void MeasureRun(const std::wstring& exe, const std::wstring& source, const std::wstring& output,
                const std::wstring& firstDay, const std::wstring& lastDay) {
    Program program;
    if (!Start(exe, program)) return;
    SetText(program.Item(1002), source);
    SetText(program.Item(1003), output);
    SetPickerTime(program.info.hProcess, program.Item(1005), ParseDay(firstDay));
    SetPickerTime(program.info.hProcess, program.Item(1004), ParseDay(lastDay));
    LARGE_INTEGER frequency {};
    LARGE_INTEGER start {};
    LARGE_INTEGER end {};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    Click(program.Item(IDOK));
    // The limit keeps a program that shows box after box from holding this forever. The end time
    // is taken anew for each box, before its click, so the last one kept belongs to the end
    // message.
    for (int messages = 0; messages < 1000; ++messages) {
        const HWND box = WaitForOwnedDialog(program, program.dialog, 600000);
        if (box == nullptr) return Fail("no end message within ten minutes");
        ::QueryPerformanceCounter(&end);
        const std::wstring text = WindowText(::GetDlgItem(box, 0xFFFF));
        Click(::GetDlgItem(box, IDOK));
        WaitForWindowGone(box);
        if (text == kMsgFinished) break;
    }
    std::printf("seconds %.2f\n", static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart);
    WaitForExit(program);
}
