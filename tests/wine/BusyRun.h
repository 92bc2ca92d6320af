#pragma once

#include <windows.h>

#include <string>

#include "Program.h"

// A run of several seconds through the dialog (the long diary of LongDiary.h
// in WORK\long, into the empty WORK\out-busy): the dialog answers all
// along, never away as long as Windows waits before it calls a window hung, its bar rises, nothing a user does stops
// the run, and the damaged days' messages hold the run where they come up.
void CheckBusyRun(const std::wstring& exe, const std::wstring& work);

// The dialog and its progress bar (1006) both answer before Windows would call the dialog hung; position is the bar's.
bool AnswersPoll(const Program& program, DWORD_PTR& position);
// Everything a user could do to stop the run or start another, tried while it
// runs: every input control is greyed, and real clicks and messages past them change nothing.
void TryToInterrupt(const Program& program);
