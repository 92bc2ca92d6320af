#pragma once

#include <string>

// A run of several seconds through the dialog (the long diary of LongDiary.h
// in WORK\long, into the empty WORK\out-busy): the dialog answers within
// 100 ms all along, its bar rises, nothing a user does stops the run, and the
// damaged days' messages hold the run where they come up.
void CheckBusyRun(const std::wstring& exe, const std::wstring& work);
