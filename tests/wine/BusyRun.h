#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Program.h"

// A run of several seconds through the dialog (the long diary of LongDiary.h
// in WORK\long, into the empty WORK\out-busy): the dialog answers all
// along, never away as long as Windows waits before it calls a window hung, its bar rises, every way of
// stopping it asks first and いいえ lets it go on, and the damaged days' messages hold the run where they come up.
void CheckBusyRun(const std::wstring& exe, const std::wstring& work);

// The dialog and its progress bar (1006) both answer before Windows would call the dialog hung; position is the bar's.
bool AnswersPoll(const Program& program, DWORD_PTR& position);
// During a run: every input control is greyed but キャンセル, and 実行,
// clicked for real and its command sent past its greying, starts no second run.
void CheckRunInput(const Program& program);
// The ways a person asks a run to stop, each of which must bring up the stop
// question: the close box and キャンセル clicked for real (tried during the
// conversion's busy run), Alt+F4 and Esc (during the export's: the same
// dialog class, and each run is long enough for two questions), tried in turn
// from a loop that polls the run, each answered いいえ.
enum class StopWay { CloseBox, CancelButton, AltF4, Escape };
class StopAsker {
public:
    StopAsker(const Program& program, std::vector<StopWay> ways) : m_program(program), m_ways(std::move(ways)) {}
    // At each poll, first: answers the question when it stands; true when it did.
    bool AnswerIfAsked();
    // At a poll while no other box stands: asks the next way once the last is
    // answered, or clicks again when a real click brought no question in a
    // while (under Wine on a busy machine one is now and then lost on its way
    // to the window; a way that never asks still fails).
    void AskNext();
    // Every way asked and answered.
    bool AllAnswered() const { return m_answered == static_cast<int>(m_ways.size()); }
    int Answered() const { return m_answered; }
    // The real clicks made again, for the test's note.
    int Repeats() const { return m_repeats; }

private:
    const Program& m_program;
    std::vector<StopWay> m_ways;
    std::string m_way;
    bool m_asking = false;
    DWORD m_askedAt = 0;
    int m_tries = 0;
    int m_answered = 0;
    int m_repeats = 0;
};
