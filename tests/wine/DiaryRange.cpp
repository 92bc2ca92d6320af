#include "DiaryRange.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "Checks.h"
#include "Expected.h"
#include "Program.h"
#include "Remote.h"

namespace {

std::vector<WIN32_FIND_DATAW> Entries(const std::wstring& folder) {
    std::vector<WIN32_FIND_DATAW> entries;
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW(Join(folder, L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return entries;
    do {
        if (std::wcscmp(data.cFileName, L".") != 0 && std::wcscmp(data.cFileName, L"..") != 0) entries.push_back(data);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return entries;
}

bool CopyTree(const std::wstring& from, const std::wstring& to) {
    ::CreateDirectoryW(to.c_str(), nullptr);
    bool copied = true;
    for (const WIN32_FIND_DATAW& entry : Entries(from)) {
        const std::wstring source = Join(from, entry.cFileName);
        const std::wstring target = Join(to, entry.cFileName);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            copied = CopyTree(source, target) && copied;
        else
            copied = ::CopyFileW(source.c_str(), target.c_str(), FALSE) && copied;
    }
    return copied;
}

// Removes what CopyTree(from, into) put there, and nothing else.
void RemoveCopied(const std::wstring& from, const std::wstring& into) {
    for (const WIN32_FIND_DATAW& entry : Entries(from)) {
        const std::wstring target = Join(into, entry.cFileName);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveCopied(Join(from, entry.cFileName), target);
            ::RemoveDirectoryW(target.c_str());
        } else {
            ::DeleteFileW(target.c_str());
        }
    }
}

// The days the month folders span, found here as a reader of the folder would:
// the first day of the earliest "YYYYMM", the last day of the latest.
bool MonthSpan(const std::wstring& diary, SYSTEMTIME& first, SYSTEMTIME& last) {
    int earliest = 0;
    int latest = 0;
    for (const WIN32_FIND_DATAW& entry : Entries(diary)) {
        const std::wstring name = entry.cFileName;
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() != 6 ||
            name.find_first_not_of(L"0123456789") != std::wstring::npos)
            continue;
        const int month = std::stoi(name);
        if (month % 100 < 1 || month % 100 > 12) continue;
        if (earliest == 0 || month < earliest) earliest = month;
        latest = std::max(latest, month);
    }
    if (earliest == 0) return false;
    static const WORD kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const WORD year = static_cast<WORD>(latest / 100);
    const WORD month = static_cast<WORD>(latest % 100);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    first = Day(static_cast<WORD>(earliest / 100), static_cast<WORD>(earliest % 100), 1, 0);
    last = Day(year, month, static_cast<WORD>(kDays[month - 1] + (month == 2 && leap ? 1 : 0)), 0);
    return true;
}

SYSTEMTIME Today() {
    SYSTEMTIME now {};
    ::GetLocalTime(&now);
    return now;
}

// The folder the browser gives back when Wine leaves it on the desktop.
std::wstring DesktopFolder() {
    wchar_t desktop[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
    return desktop;
}

HWND OpenSourceBrowser(const Program& program) {
    Click(program.Item(1000));
    const HWND browser = WaitForOwnedDialog(program, program.dialog);
    if (browser == nullptr) Fail("the folder browser did not open");
    if (browser != nullptr) Settle(program.info.hProcess);
    return browser;
}

// The text of the item the browser's folder tree has selected; empty when none.
std::wstring SelectedFolder(const Program& program, HWND browser) {
    const HWND tree = ::FindWindowExW(browser, nullptr, WC_TREEVIEWW, nullptr);
    if (tree == nullptr) return {};
    const auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr) return {};
    // The item and its text in the browser's own memory, as the message points there.
    constexpr int kTextUnits = 260;
    RemoteBuffer remote(program.info.hProcess, sizeof(TVITEMW) + kTextUnits * sizeof(wchar_t));
    TVITEMW query {};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = reinterpret_cast<wchar_t*>(remote.Address() + sizeof(TVITEMW));
    query.cchTextMax = kTextUnits;
    if (!remote.Write(&query, sizeof query) || !::SendMessageW(tree, TVM_GETITEMW, 0, remote.Address())) return {};
    std::vector<unsigned char> answer(sizeof(TVITEMW) + kTextUnits * sizeof(wchar_t));
    if (!remote.Read(answer.data(), answer.size())) return {};
    const auto* text = reinterpret_cast<const wchar_t*>(answer.data() + sizeof(TVITEMW));
    return std::wstring(text, wcsnlen(text, kTextUnits));
}

// The browser walks its tree to the folder it is opened on after it shows,
// and Wine's now and then stops short of it: once it has had its time, the
// driver asks it for the folder as the dialog did, by the same message.
void WaitForSelection(const Program& program, HWND browser, const std::wstring& folder) {
    const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
    const auto selected = [&] { return SelectedFolder(program, browser) == name; };
    if (WaitUntil(selected, 1000)) return;
    RemoteBuffer path(program.info.hProcess, (folder.size() + 1) * sizeof(wchar_t));
    if (path.Write(folder.c_str(), (folder.size() + 1) * sizeof(wchar_t)))
        ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, path.Address());
    WaitUntil(selected);
}

// Presses a button of the browser and waits until the dialog has taken what it gave.
void CloseBrowser(const Program& program, HWND browser, int button) {
    Click(::GetDlgItem(browser, button));
    CHECK_TRUE(WaitForWindowGone(browser), "the browser closes");
    Settle(program.info.hProcess);
}

void CheckBrowsedDiary(Program& program, const std::wstring& work) {
    // Wine's browser does not always open on the folder it is given: on a folder
    // of drive C: it stays on the desktop. The diary is put in both places, so
    // that OK chooses it either way.
    const std::wstring sample = Join(work, L"sample");
    const std::wstring desktop = DesktopFolder();
    const std::wstring onDriveC = L"C:\\pelorin-range";
    SYSTEMTIME first {};
    SYSTEMTIME last {};
    CHECK_TRUE(MonthSpan(sample, first, last), "the sample diary has month folders");
    // The pointer stays off the browser's tree, which it would otherwise select from as the tree scrolls.
    RealMove(2, 2);
    ::CreateDirectoryW(onDriveC.c_str(), nullptr);
    if (!CopyTree(sample, Join(onDriveC, L"diary"))) Fail("the diary could not be laid out for the browser");
    SetText(program.Item(1002), Join(onDriveC, L"diary") + L"\\");
    Settle(program.info.hProcess);
    CheckPickers(program, first, last, "a diary's folder text set");

    // Other dates, then the diary chosen in the browser: its dates come back.
    for (const char* what : {"a diary chosen in the browser", "the same diary chosen again"}) {
        SetPickerTime(program.info.hProcess, program.Item(1005), Day(2024, 1, 5, 0));
        SetPickerTime(program.info.hProcess, program.Item(1004), Day(2024, 1, 6, 0));
        const HWND browser = OpenSourceBrowser(program);
        if (browser == nullptr) continue;
        WaitForSelection(program, browser, Join(onDriveC, L"diary"));
        Screenshot("range-browser");
        CloseBrowser(program, browser, IDOK);
        const std::wstring chosen = WindowText(program.Item(1002));
        CHECK_TRUE(chosen == Join(onDriveC, L"diary") + L"\\" || chosen == desktop + L"\\",
                   std::string(what) + ": the diary's folder, not " + Utf8(chosen));
        CheckPickers(program, first, last, what);
    }
    Screenshot("range-chosen", program.dialog);
    // Cancel chooses nothing and leaves the dates.
    SetPickerTime(program.info.hProcess, program.Item(1005), Day(2024, 1, 5, 0));
    if (const HWND cancelled = OpenSourceBrowser(program)) {
        CloseBrowser(program, cancelled, IDCANCEL);
        CheckPickers(program, Day(2024, 1, 5, 0), last, "the browser cancelled");
    }
    RemoveCopied(sample, Join(onDriveC, L"diary"));
    ::RemoveDirectoryW(Join(onDriveC, L"diary").c_str());
    ::RemoveDirectoryW(onDriveC.c_str());
    Note("a diary chosen in the folder browser sets both dates");
}

// 2023-12-01 as the pickers and the refusal show it: 2023年12月01日.
std::wstring PickerDay(const std::wstring& isoDay) {
    return isoDay.substr(0, 4) + L"年" + isoDay.substr(5, 2) + L"月" + isoDay.substr(8, 2) + L"日";
}

}  // namespace

void CheckRangeFromDiary(const std::wstring& exe, const std::wstring& work, const std::wstring& firstDay,
                         const std::wstring& lastDay) {
    Program program;
    if (!Start(exe, program)) return;
    // The start stays as it was: today in both pickers.
    CheckPickers(program, Today(), Today(), "on start");

    CheckBrowsedDiary(program, work);

    // However the text is set, a diary's dates follow it; a folder without months changes nothing.
    SYSTEMTIME first {};
    SYSTEMTIME last {};
    CHECK_TRUE(MonthSpan(Join(work, L"sample-later"), first, last), "the later diary has month folders");
    SetText(program.Item(1002), Join(work, L"sample-later") + L"\\");
    Settle(program.info.hProcess);
    CheckPickers(program, first, last, "a diary's folder text set");
    SetText(program.Item(1002), Join(work, L"nobook") + L"\\");
    Settle(program.info.hProcess);
    CheckPickers(program, first, last, "a folder without months");

    // The two ranges that would convert nothing are refused, nothing written.
    const std::wstring source = Join(work, L"sample") + L"\\";
    const std::wstring output = Join(work, L"out-range") + L"\\";
    SetText(program.Item(1002), source);
    SetText(program.Item(1003), output);
    struct RangeRefusal {
        const char* shot;
        SYSTEMTIME start;
        SYSTEMTIME end;
        std::wstring message;
    };
    const RangeRefusal refusals[] = {
        {"refused-range-reversed", Day(2024, 1, 10, 0), Day(2024, 1, 5, 0), kMsgRangeReversed},
        {"refused-range-without-diary", Day(2020, 1, 1, 0), Day(2020, 1, 31, 0),
         std::wstring(kMsgRangeWithoutDiaryBefore) + PickerDay(firstDay) + kMsgRangeWithoutDiaryBetween +
             PickerDay(lastDay) + kMsgRangeWithoutDiaryAfter},
    };
    for (const RangeRefusal& refusal : refusals) {
        SetPickerTime(program.info.hProcess, program.Item(1005), refusal.start);
        SetPickerTime(program.info.hProcess, program.Item(1004), refusal.end);
        Click(program.Item(IDOK));
        CheckEq(AnswerMessageBox(program, refusal.shot), refusal.message, std::string(refusal.shot) + ": message");
        CheckDialogKept(program, source, output, refusal.start, refusal.end, refusal.shot);
        CheckEq(Listing(Join(work, L"out-range")), L"", std::string(refusal.shot) + ": nothing written");
    }
    Note("a reversed range and a range without a day of the diary refused");

    // Chosen again and run without touching the dates: the whole diary comes over.
    SetText(program.Item(1002), L"");
    SetText(program.Item(1002), source);
    Settle(program.info.hProcess);
    CHECK_TRUE(MonthSpan(Join(work, L"sample"), first, last), "the sample diary has month folders");
    CheckPickers(program, first, last, "the diary chosen for the run");
    Click(program.Item(IDOK));
    CheckEq(AnswerMessageBox(program, "range-finished"), kMsgFinished, "end message");
    CHECK_TRUE(WaitForExit(program), "the program ends after the end message");
    Note("the diary converted with the dates it gave");
}

void CheckVirtualStore(const std::wstring& exe, const std::wstring& work) {
    wchar_t programFiles[MAX_PATH] = {};
    // 32-bit programs see "Program Files (x86)" as ProgramFiles; the old program's own is the same name to both.
    if (!::GetEnvironmentVariableW(L"ProgramW6432", programFiles, MAX_PATH) &&
        !::GetEnvironmentVariableW(L"ProgramFiles", programFiles, MAX_PATH)) {
        Fail("no Program Files folder in the environment");
        return;
    }
    wchar_t localAppData[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH)) {
        Fail("no LOCALAPPDATA in the environment");
        return;
    }
    const std::wstring installed = Join(programFiles, L"PelorinStoreTest");
    const std::wstring lower = Join(installed, L"diary");
    const std::wstring store = Join(Join(localAppData, L"VirtualStore"), std::wstring(programFiles).substr(3));
    const std::wstring storeInstalled = Join(store, L"PelorinStoreTest");
    const std::wstring upper = Join(storeInstalled, L"diary");
    for (const std::wstring& folder : {Join(localAppData, L"VirtualStore"), store, storeInstalled, installed})
        ::CreateDirectoryW(folder.c_str(), nullptr);
    CHECK_TRUE(CopyTree(Join(work, L"store-lower"), lower), "the diary laid out under Program Files");
    CHECK_TRUE(CopyTree(Join(work, L"store-upper"), upper), "its newer part laid out in the virtual store");

    Program program;
    if (Start(exe, program)) {
        // The user chooses the folder where the old program was installed, as Explorer shows it.
        SetText(program.Item(1002), lower + L"\\");
        SetText(program.Item(1003), Join(work, L"out-store") + L"\\");
        Settle(program.info.hProcess);
        SYSTEMTIME first {};
        SYSTEMTIME last {};
        CHECK_TRUE(MonthSpan(Join(work, L"sample"), first, last), "the whole diary has month folders");
        CheckPickers(program, first, last, "the months of both places");
        Screenshot("virtual-store", program.dialog);
        Click(program.Item(IDOK));
        CheckEq(AnswerMessageBox(program, "virtual-store-finished"), kMsgFinished, "end message");
        CHECK_TRUE(WaitForExit(program), "the program ends after the end message");
    }
    RemoveCopied(Join(work, L"store-upper"), upper);
    ::RemoveDirectoryW(upper.c_str());
    ::RemoveDirectoryW(storeInstalled.c_str());
    RemoveCopied(Join(work, L"store-lower"), lower);
    ::RemoveDirectoryW(lower.c_str());
    ::RemoveDirectoryW(installed.c_str());
    Note("a diary under Program Files read with its part in the virtual store");
}
