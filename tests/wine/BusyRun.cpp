#include "BusyRun.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "Checks.h"
#include "Expected.h"
#include "LongDiary.h"
#include "Program.h"
#include "Remote.h"

namespace {

SYSTEMTIME ToSystemTime(const LongDiaryDay& day, WORD hour) {
    return Day(static_cast<WORD>(day.year), static_cast<WORD>(day.month), static_cast<WORD>(day.day), hour);
}

long long DayNumber(const LongDiaryDay& day) {
    const SYSTEMTIME time = ToSystemTime(day, 0);
    FILETIME file {};
    ::SystemTimeToFileTime(&time, &file);
    ULARGE_INTEGER ticks {};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    return static_cast<long long>(ticks.QuadPart / 864000000000ULL);
}

std::wstring DayFileName(const LongDiaryDay& day) {
    wchar_t name[32];
    swprintf(name, 32, L"%04d%02d\\%02d.dat", day.year, day.month, day.day);
    return name;
}

// Windows calls a window 応答なし when its thread has not answered for 5 seconds: a dialog
// that ran the job on its own thread would be away for the whole run. However busy the
// machine, a thread that keeps dispatching answers well within that.
constexpr DWORD kHungAfterMs = 5000;

bool Answers(HWND window, UINT message, DWORD_PTR& result) {
    return ::SendMessageTimeoutW(window, message, 0, 0, SMTO_NORMAL, kHungAfterMs, &result) != 0;
}

POINT Centre(HWND window) {
    RECT r {};
    ::GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The cursor the system shows now: the foreground thread's, which is the
// dialog's once a click has made it the active window.
HCURSOR CurrentCursor() {
    CURSORINFO cursor {};
    cursor.cbSize = sizeof cursor;
    ::GetCursorInfo(&cursor);
    return cursor.hCursor;
}

// The cursor once the dialog has answered the mouse's move to point. The move
// reaches the dialog through the X server, so the answer may still be the one
// before it: callers look again until what they wait for is seen.
HCURSOR CursorAt(const Program& program, POINT point) {
    RealMove(point.x, point.y);
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(program.dialog, WM_NULL, 0, 0, SMTO_NORMAL, kHungAfterMs, &ignored);
    return CurrentCursor();
}

}  // namespace

bool AnswersPoll(const Program& program, DWORD_PTR& position) {
    DWORD_PTR ignored = 0;
    return Answers(program.dialog, WM_NULL, ignored) && Answers(program.Item(1006), PBM_GETPOS, position);
}

void CheckRunInput(const Program& program) {
    for (int id : program.kind->inputControls)
        CHECK_TRUE(!::IsWindowEnabled(program.Item(id)), "during the run control " + std::to_string(id) + " is greyed");
    CHECK_TRUE(::IsWindowEnabled(program.Item(IDCANCEL)), "during the run キャンセル can be pressed");
    // 実行 clicked for real, then its command sent past its greying: a second run must not start.
    // (No BM_CLICK: under Wine a button pressed that way loses the next real click.)
    const POINT ok = Centre(program.Item(IDOK));
    RealClick(ok.x, ok.y);
    ::PostMessageW(program.dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(program.Item(IDOK)));
}

namespace {

// How long a real click is given to bring up the question before it is made again, and how often.
constexpr DWORD kClickAgainAfterMs = 2000;
constexpr int kClickTries = 5;

// Makes one way of asking to stop; its name.
std::string AskToStop(const Program& program, StopWay way) {
    // A person acts on a window they see active again once the last box has gone.
    WaitUntil([&] { return ::IsWindowEnabled(program.dialog) && ::GetForegroundWindow() == program.dialog; }, 10000);
    switch (way) {
    case StopWay::CloseBox: {
        POINT closeBox {};
        CHECK_TRUE(FindCloseBox(program.dialog, closeBox), "the caption has a close box");
        RealClick(closeBox.x, closeBox.y);
        return "close-box";
    }
    case StopWay::CancelButton: {
        const POINT cancel = Centre(program.Item(IDCANCEL));
        RealClick(cancel.x, cancel.y);
        return "cancel-clicked";
    }
    case StopWay::AltF4: ::PostMessageW(program.dialog, WM_SYSCOMMAND, SC_CLOSE, 0); return "alt-f4";
    case StopWay::Escape: break;
    }
    // As the key reaches the button that has the focus.
    ::PostMessageW(program.Item(IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 1);
    ::PostMessageW(program.Item(IDCANCEL), WM_KEYUP, VK_ESCAPE, 0xC0000001);
    return "esc";
}

bool IsRealClick(StopWay way) { return way == StopWay::CloseBox || way == StopWay::CancelButton; }

}  // namespace

bool StopAsker::AnswerIfAsked() {
    if (!m_asking || OwnedBoxWithText(m_program, m_program.kind->stopQuestion) == nullptr) return false;
    AnswerQuestion(m_program, m_program.kind->stopQuestion, IDNO, "stop-question-" + m_way);
    m_asking = false;
    ++m_answered;
    return true;
}

void StopAsker::AskNext() {
    if (AllAnswered()) return;
    const StopWay way = m_ways[static_cast<std::size_t>(m_answered)];
    if (m_asking) {
        if (!IsRealClick(way) || m_tries >= kClickTries || ::GetTickCount() - m_askedAt < kClickAgainAfterMs) return;
        ++m_repeats;
    } else {
        m_tries = 0;
    }
    m_way = AskToStop(m_program, way);
    m_asking = true;
    m_askedAt = ::GetTickCount();
    ++m_tries;
}

void CheckBusyRun(const std::wstring& exe, const std::wstring& work) {
    Program program;
    if (!Start(exe, program)) return;
    const std::wstring source = Join(work, L"long") + L"\\";
    SetText(program.Item(1002), source);
    SetText(program.Item(1003), Join(work, L"out-busy") + L"\\");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1005), ToSystemTime(kLongDiaryFirst, 9)),
               "start date set");
    CHECK_TRUE(SetPickerTime(program.info.hProcess, program.Item(1004), ToSystemTime(kLongDiaryLast, 10)),
               "end date set");
    const long long first = DayNumber(kLongDiaryFirst);
    const int days = static_cast<int>(DayNumber(kLongDiaryLast) - first + 1);
    std::set<long long> heldAt;  // where the damaged days' messages hold the bar
    for (const LongDiaryDay& damaged : kLongDiaryDamaged) heldAt.insert(DayNumber(damaged) - first);
    const HWND bar = program.Item(1006);
    // Handles are the program's own, so only a change can be seen from here: over
    // 実行, the cursor during the run is not the one shown there before it.
    const POINT label = Centre(FindChild(program.dialog, L"Static", L"コンバートする期間:"));
    RealClick(label.x, label.y);
    const POINT ok = Centre(program.Item(IDOK));
    const HCURSOR idleCursor = CursorAt(program, ok);
    Click(program.Item(IDOK));

    int polls = 0, unanswered = 0, hidden = 0, hung = 0, wentBack = 0, cursorLooks = 0;
    DWORD slowestAnswer = 0;
    std::set<DWORD_PTR> positionsSeen;  // strictly inside the range, where no message holds the run
    DWORD_PTR lastPosition = 0;
    bool interrupted = false, finished = false, busyCursorSeen = false;
    std::size_t damagedSeen = 0;
    // Posted, not clicked: under Wine on a loaded machine the first real click of a run is now and then
    // lost, and the run may end before it is made again (the clicks are tried in wine_close-box and wine_stop).
    StopAsker asker(program, {StopWay::AltF4, StopWay::Escape});
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 240000) {
        const std::vector<HWND> boxes = OwnedDialogs(program.Pid(), program.dialog);
        if (asker.AnswerIfAsked()) continue;
        if (!boxes.empty()) {
            const std::wstring text = WindowText(::GetDlgItem(boxes.front(), 0xFFFF));
            if (text == kMsgFinished) {
                finished = true;
                break;
            }
            const std::string what = "damaged day " + std::to_string(damagedSeen + 1);
            if (damagedSeen < std::size(kLongDiaryDamaged)) {
                // The message comes before the day's step: the bar stands at the days before it, and stays.
                const LongDiaryDay& damaged = kLongDiaryDamaged[damagedSeen];
                const long long before = DayNumber(damaged) - first;
                DWORD_PTR position = 0;
                CHECK_TRUE(Answers(bar, PBM_GETPOS, position), what + ": the dialog answers under its message");
                CheckEq(static_cast<long long>(position), before, what + ": the bar at the days before it");
                ::Sleep(500);
                CHECK_TRUE(Answers(bar, PBM_GETPOS, position), what + ": the dialog answers under its message");
                CheckEq(static_cast<long long>(position), before, what + ": the run waits for the message");
                CheckEq(AnswerMessageBox(program, "busy-damaged-" + std::to_string(damagedSeen + 1)),
                        std::wstring(kMsgDayUnreadable) + L"\n" + source + DayFileName(damaged), what + ": message");
            } else {
                Fail("a message no day of the diary calls for: " + Utf8(text));
                AnswerMessageBox(program, "busy-unexpected");
            }
            ++damagedSeen;
            continue;
        }
        ++polls;
        DWORD_PTR position = 0;
        const DWORD asked = ::GetTickCount();
        if (!AnswersPoll(program, position)) {
            std::printf("note the dialog left a poll unanswered for %lu ms at bar position %lu\n",
                        static_cast<unsigned long>(kHungAfterMs), static_cast<unsigned long>(lastPosition));
            ++unanswered;
            continue;
        }
        slowestAnswer = std::max(slowestAnswer, ::GetTickCount() - asked);
        if (!::IsWindowVisible(program.dialog)) ++hidden;
        // What Windows asks before it calls the window 応答なし (Wine answers it too, but draws nothing).
        if (::IsHungAppWindow(program.dialog)) ++hung;
        if (position < lastPosition) ++wentBack;
        lastPosition = position;
        if (position > 0 && position < static_cast<DWORD_PTR>(days) &&
            heldAt.count(static_cast<long long>(position)) == 0)
            positionsSeen.insert(position);
        if (position > 0 && !interrupted) {
            interrupted = true;
            Screenshot("busy-running", program.dialog);
            CheckRunInput(program);
        }
        if (interrupted) asker.AskNext();
        // Looked for while the run walks the days, until seen: under a message box the disabled
        // dialog shows the arrow, and the dialog answers a move only once it has reached it.
        if (interrupted && !busyCursorSeen) {
            // Each look a pixel elsewhere: the cursor is asked for only when the mouse moves.
            const HCURSOR cursor = CursorAt(program, {ok.x + 2 + (cursorLooks++ % 2), ok.y + 1});
            busyCursorSeen = cursor != idleCursor && OwnedDialogs(program.Pid(), program.dialog).empty();
        }
        ::Sleep(20);
    }
    CHECK_TRUE(finished, "the run reaches its end message");
    CHECK_TRUE(asker.AllAnswered(),
               "the close box and キャンセル each asked first, and the run went on after いいえ (" +
                   std::to_string(asker.Answered()) + " of 2)");
    CHECK_TRUE(busyCursorSeen, "the cursor over the dialog changes for the run (looked at " +
                                   std::to_string(cursorLooks) + " times while no message stood over it)");
    CheckEq(
        unanswered, 0,
        "polls the dialog left unanswered for " + std::to_string(kHungAfterMs) + " ms, of " + std::to_string(polls));
    CheckEq(hidden, 0, "polls that found the dialog closed before its end message");
    CheckEq(hung, 0, "polls that found the dialog hung as Windows counts it");
    CheckEq(wentBack, 0, "times the bar went back");
    CHECK_TRUE(positionsSeen.size() >= 5, "the bar was seen rising during the run (at " +
                                              std::to_string(positionsSeen.size()) +
                                              " positions; a faster machine needs a longer diary)");
    CheckEq(static_cast<long long>(damagedSeen), static_cast<long long>(std::size(kLongDiaryDamaged)),
            "messages of damaged days, in day order");
    if (finished) {
        CheckProgressFull(program, days);
        CheckEq(AnswerMessageBox(program, "busy-finished"), kMsgFinished, "end message");
    }
    CHECK_TRUE(WaitForExit(program), "the program ends after the end message");
    Note("busy run: " + std::to_string(polls) + " polls, the slowest answered in " + std::to_string(slowestAnswer) +
         " ms; the busy cursor seen at look " + std::to_string(cursorLooks) + "; the bar seen at " +
         std::to_string(positionsSeen.size()) + " of " + std::to_string(days) + " positions");
}
