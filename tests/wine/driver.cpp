// Drives the real Pelorin.exe from outside, as a person would, through window
// messages: the layout, the folder browser, refusals, a full conversion, files
// held open by another program, an error escaping the run, a long run, the
// dialog at other scalings, the three ways to close, the dates taken from the
// diary chosen, and a diary partly in the virtual store; and the export dialog. Prints "ok"/"FAIL" lines; exits 1 on
// any failure.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "BusyRun.h"
#include "Checks.h"
#include "DiaryRange.h"
#include "Expected.h"
#include "ExportDialog.h"
#include "ExportExpected.h"
#include "Layout.h"
#include "MeasureRun.h"
#include "Program.h"
#include "Remote.h"
#include "ResourceCheck.h"
#include "Scaling.h"
#include "StopRun.h"

namespace {

// Opens the browser from a button and returns it, checked.
HWND OpenBrowser(const Program& program, int button) {
    Click(program.Item(button));
    const HWND browser = WaitForOwnedDialog(program, program.dialog);
    if (browser == nullptr) {
        Fail("the folder browser did not open");
        return nullptr;
    }
    Settle(program.info.hProcess);
    CHECK_TRUE(FindChild(browser, L"Static", L"フォルダの指定") != nullptr, "browser title フォルダの指定");
    return browser;
}

// What the browser's OK gave back: the folder it was opened on, with one "\" added. Wine 8
// does not follow BFFM_SETSELECTIONW to the folder and stays on the desktop; that
// answer is accepted for the desktop folder only, still with exactly one "\" added.
void CheckBrowsedText(const std::wstring& text, const std::wstring& folder, const std::string& what) {
    wchar_t desktop[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
    if (text == folder + L"\\") {
        Note(what + ": the browser opened on the shown folder");
    } else if (text == std::wstring(desktop) + L"\\") {
        std::printf("note %s: Wine's browser stayed on the desktop (%s)\n", what.c_str(), Utf8(text).c_str());
    } else {
        Fail(what + ": \"" + Utf8(text) + "\" is neither the shown folder nor the desktop with one \\ added");
    }
}

void CheckBrowser(const Program& program, const std::wstring& folder) {
    // The browser opens on what the control shows; its OK gives that folder back with one "\".
    SetText(program.Item(1002), folder);
    std::wstring chosen = folder + L"\\";
    if (HWND browser = OpenBrowser(program, 1000)) {
        Screenshot("folder-browser");
        Click(::GetDlgItem(browser, IDOK));
        CHECK_TRUE(WaitForWindowGone(browser), "browser closes with OK");
        chosen = WindowText(program.Item(1002));
        CheckBrowsedText(chosen, folder, "browser OK");
    }
    if (HWND browser = OpenBrowser(program, 1000)) {
        Click(::GetDlgItem(browser, IDCANCEL));
        CHECK_TRUE(WaitForWindowGone(browser), "browser closes with Cancel");
        CheckEq(WindowText(program.Item(1002)), chosen, "cancel leaves the earlier choice");
    }
    if (HWND browser = OpenBrowser(program, 1001)) {
        Click(::GetDlgItem(browser, IDCANCEL));
        CHECK_TRUE(WaitForWindowGone(browser), "output browser closes with Cancel");
        CheckEq(WindowText(program.Item(1003)), L"", "cancel on first use leaves the text empty");
        CheckEq(WindowText(program.Item(1002)), chosen, "browsing the output leaves the source");
    }
    Note("folder browser checked");
}

struct Refusal {
    const char* shot;
    const wchar_t* source;  // under the work folder; a trailing "\" is added
    std::wstring output;    // under the work folder, as typed
    const wchar_t* message;
};

void CheckRefusals(const Program& program, const std::wstring& work) {
    // Cut to 259 characters this would name a missing folder; whole, it is too long.
    const std::wstring longOutput = L"out-ok\\" + std::wstring(280, L'x') + L"\\";
    const Refusal refusals[] = {
        {"refused-no-book", L"nobook", L"out-ok\\", kMsgBookNotFound},
        {"refused-output-missing", L"sample", L"missing\\", kMsgOutputNotFound},
        {"refused-output-empty-text", L"sample", L"", kMsgOutputNotFound},
        {"refused-output-has-file", L"sample", L"out-file\\", kMsgFolderInUse},
        {"refused-output-has-hidden-file", L"sample", L"out-hidden\\", kMsgFolderInUse},
        {"refused-output-too-long", L"sample", longOutput, kMsgOutputTooLong},
    };
    SYSTEMTIME start = Day(2024, 1, 5, 9);
    SYSTEMTIME end = Day(2024, 1, 9, 9);
    for (const Refusal& refusal : refusals) {
        const std::wstring source = Join(work, refusal.source) + L"\\";
        const std::wstring output = refusal.output.empty() ? L"" : Join(work, refusal.output);
        const std::wstring outputFolder = Join(work, refusal.output.substr(0, refusal.output.find(L'\\')));
        const std::wstring before = Listing(outputFolder);
        SetText(program.Item(1002), source);
        SetText(program.Item(1003), output);
        // After the folder: choosing a diary sets the dates from it.
        SetPickerTime(program.info.hProcess, program.Item(1005), start);
        SetPickerTime(program.info.hProcess, program.Item(1004), end);
        Click(program.Item(IDOK));
        CheckEq(AnswerMessageBox(program, refusal.shot), refusal.message, std::string(refusal.shot) + ": message");
        CheckDialogKept(program, source, output, start, end, refusal.shot);
        CheckEq(Listing(outputFolder), before, std::string(refusal.shot) + ": nothing written");
        CheckEq(Listing(Join(work, L"out-ok")), L"", std::string(refusal.shot) + ": the empty folder stays empty");
    }
    Note("refusals checked");
}

void CheckConversion(Program& program, const std::wstring& work, const SYSTEMTIME& first, const SYSTEMTIME& last,
                     int days) {
    SetText(program.Item(1002), Join(work, L"sample") + L"\\");
    SetText(program.Item(1003), Join(work, L"out-ok") + L"\\");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1005), first), "start date set");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1004), last), "end date set");
    SYSTEMTIME shown {};
    GetPickerTime(program.info.hProcess, program.Item(1005), shown);
    CHECK_TRUE(SameDay(shown, first), "start picker holds the first day");
    Screenshot("dialog-ready", program.dialog);
    Click(program.Item(IDOK));

    if (WaitForOwnedDialog(program, program.dialog) != nullptr) CheckProgressFull(program, days);
    CheckEq(AnswerMessageBox(program, "finished"), kMsgFinished, "end message");
    CHECK_TRUE(WaitForExit(program), "the program ends after the end message");
    Note("conversion run through the dialog");
}

// Files of the sample diary in the range 2024-01-04 to 2024-01-07, in the order
// of their days: the day file of the 5th and the picture of the 6th.
constexpr wchar_t kHeldDayFile[] = L"202401\\05.dat";
constexpr wchar_t kHeldAttachment[] = L"202401\\写真106.bmp";

// Opens a file the way a program that does not share it would.
HANDLE HoldUnshared(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK_TRUE(file != INVALID_HANDLE_VALUE, "holding " + Utf8(path));
    return file;
}

void Release(HANDLE file) {
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

void CheckHeldFiles(Program& program, const std::wstring& work) {
    const std::wstring source = Join(work, L"sample") + L"\\";
    const std::wstring outputFolder = Join(work, L"out-held");
    const std::wstring output = outputFolder + L"\\";
    const SYSTEMTIME first = Day(2024, 1, 4, 9);
    const SYSTEMTIME last = Day(2024, 1, 7, 10);
    SetText(program.Item(1002), source);
    SetText(program.Item(1003), output);
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1005), first), "start date set");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1004), last), "end date set");

    // The old program holds its book like this while it runs.
    const HANDLE book = HoldUnshared(source + L"Rovanel.dat");
    Click(program.Item(IDOK));
    CheckEq(AnswerMessageBox(program, "held-book"), kMsgBookCannotOpen, "held book: message");
    CheckDialogKept(program, source, output, first, last, "held book");
    CheckEq(Listing(outputFolder), L"", "held book: nothing written");
    Release(book);

    const HANDLE day = HoldUnshared(source + kHeldDayFile);
    const HANDLE attachment = HoldUnshared(source + kHeldAttachment);
    Click(program.Item(IDOK));
    CheckEq(AnswerMessageBox(program, "held-day"), std::wstring(kMsgDayUnreadable) + L"\n" + source + kHeldDayFile,
            "held day file: message");
    CheckEq(AnswerMessageBox(program, "held-attachment"),
            std::wstring(kMsgAttachmentUnreadable) + L"\n" + source + kHeldAttachment, "held attachment: message");
    if (WaitForOwnedDialog(program, program.dialog) != nullptr) CheckProgressFull(program, 4);
    CheckEq(AnswerMessageBox(program, "held-finished"), kMsgFinished, "held files: end message");
    CHECK_TRUE(WaitForExit(program), "the program ends after the end message");
    Release(day);
    Release(attachment);
    CheckEq(Listing(Join(outputFolder, L"Diary1")), L"20240104.dat;20240106.dat;20240107.dat;",
            "every day but the held one written");
    Note("held files reported through the dialog");
}

// Writing the run's mark, its first file, to a full disk is an error that
// escapes the run: it reaches the command's error handler on the dialog's
// thread, which reports it over the dialog, and the dialog stays open, taking
// input again.
void CheckDiskFull(Program& program, const std::wstring& work) {
    const std::wstring source = Join(work, L"sample") + L"\\";
    const std::wstring output = Join(Join(work, L"full"), L"out") + L"\\";
    const SYSTEMTIME first = Day(2024, 1, 4, 9);
    const SYSTEMTIME last = Day(2024, 1, 7, 10);
    SetText(program.Item(1002), source);
    SetText(program.Item(1003), output);
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1005), first), "start date set");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1004), last), "end date set");
    Click(program.Item(IDOK));
    CheckEq(AnswerMessageBox(program, "disk-full"), L"Disk full while accessing " + output + L"pelorin-unfinished.txt.",
            "disk full: the error's message");
    CheckDialogKept(program, source, output, first, last, "disk full");
    Click(program.Item(IDCANCEL));
    CHECK_TRUE(WaitForExit(program), "disk full: the program ends with キャンセル");
    Note("an error escaping the run reported over the dialog");
}

void CheckClose(const std::wstring& exe, const std::wstring& work, const std::string& how) {
    Program program;
    if (!Start(exe, program)) return;
    SetText(program.Item(1002), Join(work, L"sample") + L"\\");
    SetText(program.Item(1003), Join(work, L"out-close") + L"\\");
    if (how == "cancel") {
        Click(program.Item(IDCANCEL));
    } else if (how == "esc") {
        // Through the dialog manager, as the key reaches the control that has the focus.
        ::PostMessageW(program.Item(1000), WM_KEYDOWN, VK_ESCAPE, 1);
        ::PostMessageW(program.Item(1000), WM_KEYUP, VK_ESCAPE, 0xC0000001);
    } else {
        POINT closeBox {};
        const bool found = FindCloseBox(program.dialog, closeBox);
        CHECK_TRUE(found, "the caption has a close box");
        if (found) RealClick(closeBox.x, closeBox.y);
    }
    const bool ended = WaitForExit(program);
    CHECK_TRUE(ended, how + ": the program ends");
    CheckEq(Listing(Join(work, L"out-close")), L"", how + ": nothing written");
    Note("closed by " + how);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: driver resources EXE ARCH | export-resources EXE ARCH | session EXE WORK BROWSE-FOLDER SYNC | held "
            "EXE WORK SYNC"
            " | disk-full EXE WORK SYNC | busy EXE WORK SYNC | stop EXE WORK EXPORT-EXE SYNC | scaling EXE WORK DPI "
            "SYNC | close "
            "EXE WORK HOW SYNC"
            " | range EXE WORK FIRST-DAY LAST-DAY SYNC | virtual-store EXE WORK SYNC"
            " | measure EXE SOURCE OUTPUT FIRST-DAY LAST-DAY"
            " | export-session EXE WORK DIARY-FIRST DIARY-LAST BACKUP-FIRST BACKUP-LAST SYNC | export-runs EXE WORK "
            "SYNC"
            " | export-busy EXE WORK SYNC | export-scaling EXE WORK DPI SYNC\n");
        return 2;
    }
    // Window positions and sizes in the screen's own pixels at any scaling, as the screenshots take them.
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::wstring command = argv[1];
    const std::wstring exe = argv[2];
    if (command == L"resources" && argc == 4) {
        CheckResources(exe, argv[3], true);
    } else if (command == L"export-resources" && argc == 4) {
        CheckResources(exe, argv[3], false);
    } else if (command == L"session" && argc == 6) {
        const std::wstring work = argv[3];
        const std::wstring browseFolder = argv[4];
        SetSyncFolder(argv[5]);
        // The hidden file is made here, where the hidden attribute means what it means to the program.
        const std::wstring hidden = Join(Join(work, L"out-hidden"), L"secret.txt");
        const HANDLE file = ::CreateFileW(hidden.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        ::CloseHandle(file);
        CHECK_TRUE((::GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0, "the hidden file is hidden");
        Program program;
        if (Start(exe, program)) {
            Screenshot("dialog");
            CheckLayout(program);
            CheckBrowser(program, browseFolder);
            CheckRefusals(program, work);
            // Across a year end and 29 February; the times of day let the last day count.
            CheckConversion(program, work, Day(2023, 12, 20, 9), Day(2024, 3, 5, 10), 77);
        }
    } else if (command == L"held" && argc == 5) {
        SetSyncFolder(argv[4]);
        Program program;
        if (Start(exe, program)) CheckHeldFiles(program, argv[3]);
    } else if (command == L"disk-full" && argc == 5) {
        SetSyncFolder(argv[4]);
        Program program;
        if (Start(exe, program)) CheckDiskFull(program, argv[3]);
    } else if (command == L"busy" && argc == 5) {
        SetSyncFolder(argv[4]);
        CheckBusyRun(exe, argv[3]);
    } else if (command == L"stop" && argc == 6) {
        SetSyncFolder(argv[5]);
        CheckStoppedRun(exe, argv[3]);
        CheckKilledRun(exe, argv[3]);
        CheckNoDayConverted(exe, argv[3]);
        CheckUnfinishedSource(argv[4], argv[3]);
    } else if (command == L"scaling" && argc == 6) {
        SetSyncFolder(argv[5]);
        CheckScaling(exe, argv[3], _wtoi(argv[4]), kConversionDialog, kConversionShape, kMsgBookNotFound);
    } else if (command == L"range" && argc == 7) {
        SetSyncFolder(argv[6]);
        CheckRangeFromDiary(exe, argv[3], argv[4], argv[5]);
    } else if (command == L"measure" && argc == 7) {
        MeasureRun(exe, argv[3], argv[4], argv[5], argv[6]);
    } else if (command == L"virtual-store" && argc == 5) {
        SetSyncFolder(argv[4]);
        CheckVirtualStore(exe, argv[3]);
    } else if (command == L"export-session" && argc == 9) {
        SetSyncFolder(argv[8]);
        CheckExportSession(exe, argv[3], argv[4], argv[5], argv[6], argv[7]);
    } else if (command == L"export-runs" && argc == 5) {
        SetSyncFolder(argv[4]);
        CheckExportRuns(exe, argv[3]);
    } else if (command == L"export-busy" && argc == 5) {
        SetSyncFolder(argv[4]);
        CheckExportBusy(exe, argv[3]);
        CheckStoppedExport(exe, argv[3]);
    } else if (command == L"export-scaling" && argc == 6) {
        SetSyncFolder(argv[5]);
        CheckScaling(exe, argv[3], _wtoi(argv[4]), kExportDialog, kExportShape, kMsgExportNoSource);
    } else if (command == L"close" && argc == 6) {
        SetSyncFolder(argv[5]);
        std::wstring how = argv[4];
        CheckClose(exe, argv[3], Utf8(how));
    } else {
        std::fprintf(stderr, "unknown command\n");
        return 2;
    }
    std::printf("%s: %d failure(s)\n", Log().failures == 0 ? "PASSED" : "FAILED", Log().failures);
    return Log().failures == 0 ? 0 : 1;
}
