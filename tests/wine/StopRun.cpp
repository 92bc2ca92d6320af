/*
 * Drives the dialog through runs that are stopped, killed or convert nothing, and checks the
 * messages shown and what is left on disk. Both long-diary checks start with BeginLongRun, which
 * returns only after the progress position has left 0, so the stop or kill comes after work has
 * begun. CheckUnfinishedFolder and CheckSecondRunRefused then judge the output folder in the same
 * way for both. Each check starts its own process, and the output folders must be fresh on every
 * pass, since one that holds the mark is refused.
 */
#include "StopRun.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "BusyRun.h"
#include "Checks.h"
#include "Expected.h"
#include "LongDiary.h"
#include "Program.h"
#include "Remote.h"

namespace {

// Both paths end in a backslash, because they are typed into the controls exactly as they stand.
struct Folders {
    std::wstring source, output;
};

// The long diary's whole range into output, 実行 pressed, and the run under way.
bool BeginLongRun(const Program& program, const Folders& folders, const std::string& what) {
    // The source goes in before the dates: choosing a diary sets the dates from it and would
    // overwrite a range set earlier.
    SetText(program.Item(1002), folders.source);
    SetText(program.Item(1003), folders.output);
    const LongDiaryDay& first = kLongDiaryFirst;
    const LongDiaryDay& last = kLongDiaryLast;
    CHECK_TRUE(SetPickerTime(
                   program.info.hProcess, program.Item(1005),
                   Day(static_cast<WORD>(first.year), static_cast<WORD>(first.month), static_cast<WORD>(first.day), 9)),
               what + ": start date set");
    // The end is set to 10 o'clock and the start to 9, so that stepping in whole days from the
    // start still reaches the last day: 9:00 on that day is not past 10:00.
    CHECK_TRUE(SetPickerTime(
                   program.info.hProcess, program.Item(1004),
                   Day(static_cast<WORD>(last.year), static_cast<WORD>(last.month), static_cast<WORD>(last.day), 10)),
               what + ": end date set");
    Click(program.Item(IDOK));
    DWORD_PTR position = 0;
    // An answered poll is not enough, since a run that has just opened its progress still stands
    // at 0.
    const bool begun = WaitUntil([&] { return AnswersPoll(program, position) && position > 0; });
    CHECK_TRUE(begun, what + ": the run walks the days");
    return begun;
}

// The dialog's answer to the system asking whether the session may end: 0 holds it off.
long long AnswerToSessionEnd(const Program& program) {
    DWORD_PTR answer = 0;
    // A dialog that gives no answer within 5 seconds yields -1, which neither expected answer (0
    // or 1) can match, so a hang fails the check.
    if (!::SendMessageTimeoutW(program.dialog, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer))
        return -1;
    return static_cast<long long>(answer);
}

// The day files in the folder's Diary1, sorted: YYYYMMDD.dat.
std::vector<std::wstring> DayFiles(const std::wstring& output) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW(Join(Join(output, L"Diary1"), L"*.dat").c_str(), &data);
    // A missing Diary1 and one without day files both give an empty list, so callers must test for
    // that before taking the last name.
    if (find == INVALID_HANDLE_VALUE) return names;
    do names.push_back(data.cFileName);
    while (::FindNextFileW(find, &data));
    ::FindClose(find);
    // The search promises no order. With fixed-width names, text order is date order (20231231.dat
    // before 20240101.dat), so back() is the latest day.
    std::sort(names.begin(), names.end());
    return names;
}

// Wine exports functions it does not implement: calling them ends the program.
bool IsWine() { return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// What a run that did not finish leaves: days, the mark, no record.
void CheckUnfinishedFolder(const std::wstring& output, const std::string& what) {
    CHECK_TRUE(!Exists(Join(output, L"dnbackup.txt")), what + ": no backup record");
    CHECK_TRUE(Exists(Join(output, L"pelorin-unfinished.txt")), what + ": the unfinished run's mark");
    const std::size_t days = DayFiles(output).size();
    // Both ends are excluded: 1 to 1460 files pass, while 0 or 1461 fail because the run was not
    // cut off partway.
    CHECK_TRUE(days > 0 && days < 1461, what + ": some of the days written (" + std::to_string(days) + ")");
}

// A second run into the folder is refused, naming what is there.
void CheckSecondRunRefused(const Program& program, const std::string& what) {
    // Types no folders itself: the caller must have the unfinished folder in the output control
    // and the dialog taking input.
    Click(program.Item(IDOK));
    CheckEq(AnswerMessageBox(program, what + "-second-run"), std::wstring(kMsgUnfinishedFolder),
            what + ": a second run into the folder");
}

bool StartsWith(const std::wstring& text, const std::wstring& start) {
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

void CheckStoppedRun(const std::wstring& exe, const std::wstring& work) {
    const Folders folders {Join(work, L"long") + L"\\", Join(work, L"out-stop") + L"\\"};
    Program program;
    if (!Start(exe, program)) return;
    CheckEq(AnswerToSessionEnd(program), 1, "before a run the session may end");
    if (!BeginLongRun(program, folders, "stop")) return;

    CheckEq(AnswerToSessionEnd(program), 0, "during the run the session's end is held off");
    // Windows shows the reason beside the program; Wine has no way to ask for it.
    using QueryReason = BOOL(WINAPI*)(HWND, LPWSTR, DWORD*);
    // Looked up at run time, so a system without the function gives null here instead of keeping
    // the driver from loading.
    const auto query = reinterpret_cast<QueryReason>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "ShutdownBlockReasonQuery")));
    wchar_t reason[256] = {};
    DWORD length = 256;
    // The order of the tests matters: null and Wine are ruled out before the call is made.
    if (query != nullptr && !IsWine() && query(program.dialog, reason, &length))
        CheckEq(std::wstring(reason), std::wstring(kMsgConversionBusy), "the reason the session waits");
    else
        Note("the reason the session waits cannot be asked for here");

    Click(program.Item(IDCANCEL));
    AnswerQuestion(program, kMsgStopConversionQuestion, IDYES, "stop-yes");
    // The run ends after the day in hand; a damaged day's message met first is answered as a person would.
    const bool told = WaitUntil([&] {
        // Polled until the stop message appears. That box is only read and left open, so
        // AnswerMessageBox below can still check its whole text and close it.
        for (HWND box : OwnedDialogs(program.Pid(), program.dialog)) {
            const std::wstring text = WindowText(::GetDlgItem(box, 0xFFFF));
            if (StartsWith(text, kMsgConversionStoppedBefore)) return true;
            if (StartsWith(text, kMsgDayUnreadable)) Click(::GetDlgItem(box, IDOK));
        }
        return false;
    });
    CHECK_TRUE(told, "the dialog says the run was stopped");
    const std::vector<std::wstring> days = DayFiles(folders.output);
    // An empty list has no back(), and without the stop message there is no box to answer.
    if (told && !days.empty()) {
        const std::wstring& last = days.back();
        // The name is cut by position: 20240105.dat gives 2024, 01 and 05, so the date in the
        // message is checked against the newest file on disk.
        const SYSTEMTIME lastDay = Day(static_cast<WORD>(std::stoi(last.substr(0, 4))),
                                       static_cast<WORD>(std::stoi(last.substr(4, 2))),
                                       static_cast<WORD>(std::stoi(last.substr(6, 2))), 0);
        CheckEq(AnswerMessageBox(program, "stopped"),
                kMsgConversionStoppedBefore + PickerText(lastDay) + kMsgConversionStoppedBetween +
                    std::to_wstring(days.size()) + kMsgConversionStoppedAfter,
                "the stopped run's message: where it stopped and what the folder is");
    }
    CHECK_TRUE(WaitForEnabled(program.Item(IDOK)), "the dialog takes input again after the stopped run");
    CheckEq(AnswerToSessionEnd(program), 1, "after the run the session may end again");
    CheckUnfinishedFolder(folders.output, "stopped");
    CheckSecondRunRefused(program, "stopped");
    // With no run under way, the same button closes the program instead of asking whether to stop.
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), "the program ends with キャンセル after the stopped run");
    Note("a run stopped with キャンセル: " + std::to_string(days.size()) + " day files left, without a record");
}

void CheckKilledRun(const std::wstring& exe, const std::wstring& work) {
    const Folders folders {Join(work, L"long") + L"\\", Join(work, L"out-killed") + L"\\"};
    Program program;
    if (!Start(exe, program) || !BeginLongRun(program, folders, "killed")) return;
    // As Task Manager's End task, or the session's end when it does not wait, ends a process.
    ::TerminateProcess(program.info.hProcess, 1);
    // TerminateProcess only starts the ending; the folder is looked at after the process is gone,
    // when no more files can appear.
    CHECK_TRUE(::WaitForSingleObject(program.info.hProcess, kPatienceMs) == WAIT_OBJECT_0, "the process ended");
    WaitForExit(program);
    CheckUnfinishedFolder(folders.output, "killed");

    // A fresh process knows nothing of the killed run, so a refusal here must come from what is on
    // disk. The folders have to be typed again; the dates are left alone.
    Program again;
    if (!Start(exe, again)) return;
    SetText(again.Item(1002), folders.source);
    SetText(again.Item(1003), folders.output);
    CheckSecondRunRefused(again, "killed");
    Click(again.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(again), "the program ends with キャンセル");
    Note("a run whose process was ended: " + std::to_string(DayFiles(folders.output).size()) +
         " day files left, without a record");
}

void CheckNoDayConverted(const std::wstring& exe, const std::wstring& work) {
    Program program;
    if (!Start(exe, program)) return;
    // Kept without the trailing backslash for Listing; the control gets the form with it.
    const std::wstring output = Join(work, L"out-zero");
    SetText(program.Item(1002), Join(work, L"zero") + L"\\");
    SetText(program.Item(1003), output + L"\\");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1005), Day(2024, 1, 1, 9)), "zero: start date set");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1004), Day(2024, 1, 31, 10)), "zero: end date set");
    Click(program.Item(IDOK));
    // Each empty day file's message first, as the run meets them; then the stop message.
    std::wstring stop;
    const bool told = WaitUntil([&] {
        for (HWND box : OwnedDialogs(program.Pid(), program.dialog)) {
            const std::wstring text = WindowText(::GetDlgItem(box, 0xFFFF));
            if (StartsWith(text, kMsgNoDayConverted)) {
                // Copied out while the box is open, so the checks below can search the text after
                // the wait.
                stop = text;
                return true;
            }
            if (StartsWith(text, kMsgDayUnreadable)) Click(::GetDlgItem(box, IDOK));
        }
        return false;
    });
    CHECK_TRUE(told, "zero: the dialog says that no day could be converted");
    // The leading newline ties the month to the start of a line, and the path shows that the
    // reason names a file in that month's folder.
    CHECK_TRUE(
        stop.find(L"\n2024年01月") != std::wstring::npos &&
            stop.find(L"日記データを読み込めません：" + Join(work, L"zero") + L"\\202401\\") != std::wstring::npos,
        "zero: the message names the first days and why: " + Utf8(stop));
    CHECK_TRUE(stop.find(kMsgFinished) == std::wstring::npos, "zero: nobody is told to restore the folder");
    // The box has to be closed before the dialog can take input again, which the next check waits
    // for.
    if (told) AnswerMessageBox(program, "zero-days");
    CHECK_TRUE(WaitForEnabled(program.Item(IDOK)), "zero: the dialog takes input again");
    CheckEq(Listing(output), L"", "zero: the output folder is left as it was, empty");
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), "zero: the program ends with キャンセル");
    Note("a month of empty day files: no backup, the folder left empty");
}
