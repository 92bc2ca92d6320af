#pragma once

#include <string>

#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/VariantDate.h"

// What a folder given to export holds.
enum class ExportSourceKind {
    None,      // neither
    OldDiary,  // the old program's data folder: a book file (any letter case)
    Backup,    // a backup that convert or the dialog wrote: dnbackup.txt and Diary1
};

const char* ExportSourceKindKey(ExportSourceKind kind);  // "oldDiary", "backup"

// The days of a folder given to export, one at a time, each as an entry whose
// attachments are references to open files and as its account.
class ExportSource {
public:
    virtual ~ExportSource() = default;
    virtual ExportSourceKind Kind() const = 0;
    // Reads the day into entry (a fresh one) and returns its account.
    virtual DayAccount Read(const VariantDate& day, CDiaryEntry& entry) = 0;
};

// Each kind of source bids on a folder by what it holds (folderText ends with
// a separator): 0 when it cannot read it, more the surer it is. The highest
// bid wins; None when every kind bids 0.
ExportSourceKind ChooseExportSource(const std::u16string& folderText);
