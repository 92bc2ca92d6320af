#pragma once

#include <windows.h>

#include <string>

#include "Program.h"

// A run of several seconds through the dialog (the long diary of LongDiary.h
// in WORK\long, into the empty WORK\out-busy): the dialog answers all
// along, never away as long as Windows waits before it calls a window hung, its bar rises, every way of
// stopping it asks first and いいえ lets it go on, and the damaged days' messages hold the run where they come up.
void CheckBusyRun(const std::wstring& exe, const std::wstring& work);

// The dialog and its progress bar (1006) both answer before Windows would call the dialog hung; position is the bar's.
bool AnswersPoll(const Program& program, DWORD_PTR& position);
// During a run: every input control is greyed but キャンセル, and 実行,
// clicked for real and pressed past its greying, starts no second run.
void CheckRunInput(const Program& program);
// The ways a person asks a run to stop (キャンセル and the close box clicked,
// Alt+F4, Esc); each must bring up the stop question. Asks the way-th; its name.
constexpr int kStopWays = 4;
std::string AskToStop(const Program& program, int way);
// Answers いいえ to the stop question when it is up; false when it is not.
bool AnswerStopQuestionNo(const Program& program, const std::string& way);
