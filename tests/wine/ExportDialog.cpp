/*
 * Drives the export dialog from a separate process, by window messages and clicks, and holds what
 * it shows against the expected texts. Folder paths are written straight into the static texts
 * 1002 and 1003, so no folder chooser is opened; the dialog then fills the pickers, 1005 with the
 * first day and 1004 with the last. The days read back from them give the length the progress bar
 * must reach. The source folders (sample, backup, nobook, long, out-stop) and out-file must
 * already lie under work, as nothing here makes them. Once Start has succeeded, each check runs
 * through to WaitForExit, which also closes the process handles.
 */
#include "ExportDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BusyRun.h"
#include "Checks.h"
#include "ExportExpected.h"
#include "Layout.h"
#include "LongDiary.h"
#include "Program.h"
#include "Remote.h"

namespace {

// The line under the source folder in which the dialog says what kind of folder was chosen.
constexpr int kSourceKind = 1007;
// In the same order as the formats table in CheckExportRuns, where one index picks both the button
// and the name.
constexpr int kFormatButtons[] = {1010, 1011, 1012};  // HTML, Markdown, Day One

// Cuts YYYY-MM-DD at fixed columns: 2002-03-10 gives 2002 from offset 0, 03 from 5 and 10 from 8.
// A text shorter than eight characters makes substr throw; a part that is no number becomes 0.
SYSTEMTIME ParseDay(const std::wstring& text, WORD hour) {
    return Day(static_cast<WORD>(_wtoi(text.substr(0, 4).c_str())), static_cast<WORD>(_wtoi(text.substr(5, 2).c_str())),
               static_cast<WORD>(_wtoi(text.substr(8, 2).c_str())), hour);
}

// Whole days since 1601-01-01, so that two dates can be subtracted across months and leap years.
// FILETIME counts steps of 100 ns, and a day has 24 * 60 * 60 * 10,000,000 = 864,000,000,000 of
// them. The time of day is cleared first, as a picker may carry one.
long long DayNumber(const SYSTEMTIME& day) {
    SYSTEMTIME midnight = day;
    midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
    FILETIME file {};
    ::SystemTimeToFileTime(&midnight, &file);
    // The halves are copied one by one because a FILETIME need not be aligned as a 64-bit number
    // must be.
    ULARGE_INTEGER ticks {};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    return static_cast<long long>(ticks.QuadPart / 864000000000ULL);
}

// The picker belongs to another process, hence the process handle that goes along with its window.
SYSTEMTIME Picker(const Program& program, int id) {
    SYSTEMTIME shown {};
    CheckEq(GetPickerTime(program.info.hProcess, program.Item(id), shown), GDT_VALID,
            "picker " + std::to_string(id) + " holds a date");
    return shown;
}

// The end of a completed export: one box with the account and a question,
// answered いいえ so that nothing is opened; its text.
std::wstring AnswerEndQuestion(const Program& program, const std::string& shot, int answer = IDNO) {
    // Two minutes leave room for the export itself, in case the caller has not yet seen the box.
    const HWND box = WaitForOwnedDialog(program, program.dialog, 120000);
    if (box == nullptr) {
        Fail("no message box appeared at the end (" + shot + ")");
        // Matches no expected message, so the caller's text checks fail as well.
        return L"<none>";
    }
    Settle(program.info.hProcess);
    CheckEq(WindowText(box), program.kind->boxCaption, shot + ": message box caption");
    CHECK_TRUE(::GetDlgItem(box, IDYES) != nullptr && ::GetDlgItem(box, IDNO) != nullptr,
               shot + ": the box asks, はい or いいえ");
    CHECK_TRUE(!::IsWindowEnabled(program.dialog), shot + ": the box is modal to the dialog");
    // 0xFFFF is the id Windows gives the text of a message box. It is read before the click,
    // because the box and its controls are gone afterwards.
    const std::wstring text = WindowText(::GetDlgItem(box, 0xFFFF));
    Screenshot(shot, program.dialog);
    Click(::GetDlgItem(box, answer));
    CHECK_TRUE(WaitForWindowGone(box), shot + ": the box closes with its answer");
    return text;
}

// compare cuts the range off at the end of text, so a text shorter than start is simply unequal.
bool StartsWith(const std::wstring& text, const std::wstring& start) {
    return text.compare(0, start.size(), start) == 0;
}
// The length is compared first: with a shorter text the subtraction would wrap round and compare
// would throw.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// format is the id of the format's button, not its index: 1010 (HTML) must end with the browser
// question, the other two with the folder question. The lines between start and end are not looked
// at here; CheckExportBusy searches them for the damaged days.
void CheckEndText(const std::wstring& text, int format, const std::string& what) {
    CHECK_TRUE(StartsWith(text, std::wstring(kMsgExportFinished) + L"\n書き出した日："),
               what + ": the account opens the box: " + Utf8(text));
    CHECK_TRUE(EndsWith(text, std::wstring(L"\n\n") + (format == 1010 ? kMsgExportOpenBrowser : kMsgExportOpenFolder)),
               what + ": the question ends it: " + Utf8(text));
}

// One run that must be refused: the folders to enter and the message 実行 must answer with. shot
// names the screenshot and also leads each check's text, so a failure tells which row it came
// from.
struct ExportRefusal {
    const char* shot;
    const wchar_t* source;
    const wchar_t* output;  // under the work folder, "" for none
    const wchar_t* message;
};

}  // namespace

// Uses one program from start to end, so the steps build on each other: the pickers keep what an
// earlier source put there, and each refusal must leave the dialog fit for the next.
void CheckExportSession(const std::wstring& exe, const std::wstring& work, const std::wstring& diaryFirst,
                        const std::wstring& diaryLast, const std::wstring& backupFirst,
                        const std::wstring& backupLast) {
    Program program;
    if (!Start(exe, program, kExportDialog)) return;
    Screenshot("export-dialog");
    CheckLayout(program, kExportShape);
    CheckEq(WindowText(program.Item(kSourceKind)), L"", "nothing said of a source before one is chosen");
    CheckEq(static_cast<long long>(::SendMessageW(program.Item(1010), BM_GETCHECK, 0, 0)), BST_CHECKED,
            "HTML is the format chosen at start");

    // What the folder holds is shown at once, and its days put into the pickers.
    SetText(program.Item(1002), Join(work, L"sample") + L"\\");
    // Read without waiting: SetText returns when the control has handled the new text, so the
    // dialog must have named the folder and set its dates by then.
    CheckEq(WindowText(program.Item(kSourceKind)), kExportSourceOldDiary, "an old diary is named");
    CheckPickers(program, ParseDay(diaryFirst, 0), ParseDay(diaryLast, 0), "old diary");
    Screenshot("export-source-diary", program.dialog);
    SetText(program.Item(1002), Join(work, L"backup") + L"\\");
    CheckEq(WindowText(program.Item(kSourceKind)), kExportSourceBackup, "a backup is named");
    CheckPickers(program, ParseDay(backupFirst, 0), ParseDay(backupLast, 0), "backup");
    SetText(program.Item(1002), Join(work, L"nobook") + L"\\");
    CheckEq(WindowText(program.Item(kSourceKind)), kExportSourceNone, "a folder without either is named so");
    // Depends on the backup having been chosen just before: its days must still stand in the
    // pickers.
    CheckPickers(program, ParseDay(backupFirst, 0), ParseDay(backupLast, 0), "a folder without days leaves the dates");

    // Each row has one cause for refusal: a source without a diary while an output is given, or
    // the sample diary with an output that is empty or in use.
    const ExportRefusal refusals[] = {
        {"export-refused-no-source", L"nobook", L"out-new", kMsgExportNoSource},
        {"export-refused-no-output", L"sample", L"", kMsgExportNoOutput},
        {"export-refused-output-has-file", L"sample", L"out-file", kMsgFolderInUse},
    };
    // The hours keep the start before the end even when the diary has a single day: 9:00 against
    // 10:00. The later comparison by SameDay ignores them.
    const SYSTEMTIME start = ParseDay(diaryFirst, 9);
    const SYSTEMTIME end = ParseDay(diaryLast, 10);
    for (const ExportRefusal& refusal : refusals) {
        const std::wstring source = Join(work, refusal.source) + L"\\";
        // An empty name stays empty; joined to work it would name the work folder itself.
        const std::wstring output = *refusal.output ? Join(work, refusal.output) + L"\\" : L"";
        // Listing gives the names directly in a folder and does not go deeper, so out-file needs a
        // listing of its own for a file written into it to be noticed.
        const std::wstring before = Listing(work);
        const std::wstring outFile = Listing(Join(work, L"out-file"));
        SetText(program.Item(1002), source);
        SetText(program.Item(1003), output);
        // After the source, because choosing a source puts its own days into the pickers and would
        // replace these.
        SetPickerTime(program.info.hProcess, program.Item(1005), start);
        SetPickerTime(program.info.hProcess, program.Item(1004), end);
        Click(program.Item(IDOK));
        CheckEq(AnswerMessageBox(program, refusal.shot), refusal.message, std::string(refusal.shot) + ": message");
        // Comes after the box is answered, since the dialog stays disabled as long as the box is
        // up.
        CheckDialogKept(program, source, output, start, end, refusal.shot);
        CheckEq(Listing(work), before, std::string(refusal.shot) + ": no folder made");
        CheckEq(Listing(Join(work, L"out-file")), outFile, std::string(refusal.shot) + ": nothing written");
    }
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), "the program ends with キャンセル");
    Note("export dialog: layout, sources named, dates taken, refusals");
}

// Six runs, each in a fresh program, because the program ends once the end question is answered.
// If one cannot be started, the remaining runs are dropped.
void CheckExportRuns(const std::wstring& exe, const std::wstring& work) {
    const wchar_t* const formats[] = {L"html", L"markdown", L"dayone"};
    for (const wchar_t* source : {L"sample", L"backup"}) {
        for (int i = 0; i < 3; ++i) {
            const std::string what = Utf8(source) + " as " + Utf8(formats[i]);
            Program program;
            if (!Start(exe, program, kExportDialog)) return;
            // The dates are the ones the dialog takes from the folder; the output folder is made.
            SetText(program.Item(1002), Join(work, source) + L"\\");
            // Each run gets its own folder, such as out-sample-html, since the dialog refuses an
            // output folder that already holds files.
            const std::wstring output = Join(work, L"out-" + std::wstring(source) + L"-" + formats[i]);
            SetText(program.Item(1003), output + L"\\");
            // Sent, not posted: the choice is made, the other two let go, before it is looked at.
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(program.Item(kFormatButtons[i]), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &ignored);
            for (int j = 0; j < 3; ++j)
                CheckEq(static_cast<long long>(::SendMessageW(program.Item(kFormatButtons[j]), BM_GETCHECK, 0, 0)),
                        j == i ? BST_CHECKED : BST_UNCHECKED, what + ": one format chosen");
            // Both ends count, hence the 1: from the 1st to the 31st of a month the difference is
            // 30 and the export covers 31 days. Read before the click, while no export is running.
            const long long days = DayNumber(Picker(program, 1004)) - DayNumber(Picker(program, 1005)) + 1;
            Click(program.Item(IDOK));
            // The bar is read while the end box is still open, as the answer ends the program. If
            // no box came, AnswerEndQuestion waits once more and reports it.
            if (WaitForOwnedDialog(program, program.dialog, 120000) != nullptr)
                CheckProgressFull(program, static_cast<int>(days));
            CheckEndText(AnswerEndQuestion(program, "export-end-" + Utf8(source) + "-" + Utf8(formats[i])),
                         kFormatButtons[i], what);
            CHECK_TRUE(WaitForExit(program), what + ": the program ends after the end message");
        }
    }
    Note("export dialog: every format from an old diary and from a backup");
}

// Watches a long export by polling the dialog about every 20 ms while a StopAsker tries both ways
// of stopping it. A round either answers a question, finds the end box or polls once; the counts
// are judged after the loop, so one slow answer does not cut the watching short.
void CheckExportBusy(const std::wstring& exe, const std::wstring& work) {
    Program program;
    if (!Start(exe, program, kExportDialog)) return;
    SetText(program.Item(1002), Join(work, L"long") + L"\\");
    SetText(program.Item(1003), Join(work, L"out-busy") + L"\\");
    const long long days = DayNumber(Picker(program, 1004)) - DayNumber(Picker(program, 1005)) + 1;
    Click(program.Item(IDOK));

    int polls = 0, unanswered = 0, wentBack = 0;
    DWORD slowestAnswer = 0;
    // The positions strictly between 0 and days, entered when they differ from the last one: polls
    // of 0, 3, 3, 7 and days leave 3 and 7. The empty and the full bar are left out, as they say
    // nothing about progress in between.
    std::vector<DWORD_PTR> seen;
    DWORD_PTR lastPosition = 0;
    bool interrupted = false, finished = false;
    StopAsker asker(program, {StopWay::CancelButton, StopWay::CloseBox});
    const DWORD start = ::GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps. After four minutes the loop
    // gives up with finished still false, which the first check below reports.
    while (::GetTickCount() - start < 240000) {
        // Comes before the look for other boxes, so that an open stop question is not mistaken for
        // the end.
        if (asker.AnswerIfAsked()) continue;
        if (!OwnedDialogs(program.Pid(), program.dialog).empty()) {
            // The question, come up just now: answered at the next poll.
            if (OwnedBoxWithText(program, program.kind->stopQuestion) != nullptr) continue;
            // Whatever box is not the stop question counts as the end; AnswerEndQuestion and
            // CheckEndText then judge whether it is the right one.
            finished = true;
            break;
        }
        ++polls;
        DWORD_PTR position = 0;
        const DWORD asked = ::GetTickCount();
        if (!AnswersPoll(program, position)) {
            // Left out of slowestAnswer, which covers the answered polls alone, and lastPosition
            // keeps its value.
            ++unanswered;
            continue;
        }
        slowestAnswer = std::max(slowestAnswer, ::GetTickCount() - asked);
        if (position < lastPosition) ++wentBack;
        lastPosition = position;
        if (position > 0 && position < static_cast<DWORD_PTR>(days) && (seen.empty() || seen.back() != position))
            seen.push_back(position);
        // Waits for the first step of the bar, so that the input checks and the stop requests meet
        // an export that is really under way; the flag lets this happen once.
        if (position > 0 && !interrupted) {
            interrupted = true;
            Screenshot("export-busy-running", program.dialog);
            CheckRunInput(program);
        }
        if (interrupted) asker.AskNext();
        ::Sleep(20);
    }
    CHECK_TRUE(finished, "the export reaches its end message");
    CHECK_TRUE(asker.AllAnswered(),
               "キャンセル and the close box each asked first, and the export went on after いいえ (" +
                   std::to_string(asker.Answered()) + " of 2)");
    CheckEq(unanswered, 0,
            "polls the dialog left unanswered as long as Windows waits before it calls a window hung, of " +
                std::to_string(polls));
    CheckEq(wentBack, 0, "times the bar went back");
    CHECK_TRUE(seen.size() >= 5, "the bar was seen rising during the export (at " + std::to_string(seen.size()) +
                                     " positions; a faster machine needs a longer diary)");
    // Without an end box there is nothing to read; WaitForExit below then ends a program that is
    // still running and reports it.
    if (finished) {
        CheckProgressFull(program, static_cast<int>(days));
        // はい, where Windows has no program for .html (the script took the prefix's away): the
        // person learns that nothing opened and where the diary is.
        const std::wstring text = AnswerEndQuestion(program, "export-busy-finished", IDYES);
        CheckEndText(text, 1010, "busy export");
        // Two damaged days in the table make the wanted line 書き出せなかった日：2日, with a line break on
        // either side.
        CHECK_TRUE(text.find(L"\n書き出せなかった日：" + std::to_wstring(std::size(kLongDiaryDamaged)) + L"日\n") !=
                       std::wstring::npos,
                   "the damaged days are counted: " + Utf8(text));
        // The folder was entered with a backslash at its end, yet the path shown must have just
        // one before index.html.
        CheckEq(AnswerMessageBox(program, "export-busy-not-opened"),
                std::wstring(kMsgExportBrowserNotOpened) + Join(work, L"out-busy") + L"\\index.html",
                "the browser could not be opened: what the person is told");
    }
    CHECK_TRUE(WaitForExit(program), "the program ends after the end message");
    Note("busy export: " + std::to_string(polls) + " polls, the slowest answered in " + std::to_string(slowestAnswer) +
         " ms; the bar seen at " + std::to_string(seen.size()) + " of " + std::to_string(days) +
         " positions; real clicks made again: " + std::to_string(asker.Repeats()));
}

void CheckStoppedExport(const std::wstring& exe, const std::wstring& work) {
    Program program;
    if (!Start(exe, program, kExportDialog)) return;
    const std::wstring output = Join(work, L"out-stopped");
    SetText(program.Item(1002), Join(work, L"long") + L"\\");
    SetText(program.Item(1003), output + L"\\");
    Click(program.Item(IDOK));
    DWORD_PTR position = 0;
    // Stopping is tried only after the bar has moved, when the run has days behind it.
    CHECK_TRUE(WaitUntil([&] { return AnswersPoll(program, position) && position > 0; }), "the export walks the days");
    // Starts at 1, which would allow the session to end, so the 0 wanted below must have come from
    // the dialog.
    DWORD_PTR answer = 1;
    CHECK_TRUE(::SendMessageTimeoutW(program.dialog, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000,
                                     &answer) != 0 &&
                   answer == 0,
               "during the export the session's end is held off");
    // During a run this button asks whether to stop; the same button further down, with no run
    // going, ends the program.
    Click(program.Item(IDCANCEL));
    AnswerQuestion(program, kMsgStopExportQuestion, IDYES, "export-stop-yes");
    CheckEq(AnswerMessageBox(program, "export-stopped"), std::wstring(kMsgExportStopped),
            "the stopped export's message");
    CHECK_TRUE(WaitForEnabled(program.Item(IDOK)), "the dialog takes input again after the stopped export");
    // Listing gives <missing> for a folder that is not there, so this also demands that the folder
    // itself remains.
    CheckEq(Listing(output), L"", "a stopped export leaves its folder empty");
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), "the program ends with キャンセル after the stopped export");
    Note("an export stopped with キャンセル: its folder emptied");
}

// out-stop must have been left by a conversion stopped earlier.
void CheckUnfinishedSource(const std::wstring& exe, const std::wstring& work) {
    Program program;
    if (!Start(exe, program, kExportDialog)) return;
    SetText(program.Item(1002), Join(work, L"out-stop") + L"\\");
    CheckEq(WindowText(program.Item(kSourceKind)), kExportSourceUnfinished,
            "a stopped conversion's folder is named so");
    // An output is entered so that the refusal can be about the source alone.
    SetText(program.Item(1003), Join(work, L"out-from-unfinished") + L"\\");
    Click(program.Item(IDOK));
    CheckEq(AnswerMessageBox(program, "export-unfinished-source"), std::wstring(kMsgExportSourceUnfinished),
            "実行 refuses a stopped conversion's folder");
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), "the program ends with キャンセル");
    Note("a stopped conversion's folder named and refused as a source");
}
