#pragma once

#include <string>

// The export dialog (PelorinExport.exe) driven from outside, as the
// conversion dialog is: its layout as it opens, what it shows of the folder
// chosen and the dates it takes from it, its refusals; a run of each format
// from an old diary and from a backup; and a long export during which it must
// keep answering. Folders are under work; days are given as YYYY-MM-DD.
void CheckExportSession(const std::wstring& exe, const std::wstring& work, const std::wstring& diaryFirst,
                        const std::wstring& diaryLast, const std::wstring& backupFirst, const std::wstring& backupLast);
void CheckExportRuns(const std::wstring& exe, const std::wstring& work);
void CheckExportBusy(const std::wstring& exe, const std::wstring& work);
// The long export stopped with キャンセル and はい (into WORK\out-stopped): the
// session's end held off meanwhile, the folder emptied, and the dialog says so.
void CheckStoppedExport(const std::wstring& exe, const std::wstring& work);
// A stopped conversion's folder (WORK\out-stop) chosen as the source: named
// as such at once, and refused by 実行.
void CheckUnfinishedSource(const std::wstring& exe, const std::wstring& work);
