#pragma once

#include <string>

// Runs of the long diary (WORK\long) that do not reach their end: one the
// person stops with キャンセル and はい (into WORK\out-stop), one whose process
// is ended mid-run as Task Manager ends it (into WORK\out-killed). Neither
// leaves a backup record; each leaves the mark a later run names; the session's
// end is held off while a run goes and only then.
void CheckStoppedRun(const std::wstring& exe, const std::wstring& work);
void CheckKilledRun(const std::wstring& exe, const std::wstring& work);
// A month whose every day file is empty (WORK\zero, 2024-01, as a cloud folder
// leaves files it has not brought down) into WORK\out-zero: no backup, the
// folder left as it was, and the stop message naming the first days and why.
void CheckNoDayConverted(const std::wstring& exe, const std::wstring& work);
