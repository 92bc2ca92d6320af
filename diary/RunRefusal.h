#pragma once

#include <string>

#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

// Why a conversion or an export does not start: nothing has been created or
// written. The run decides the kind and its values; each front end words it
// (the dialogs by DialogRefusalText, the command line in its own language).
struct RunRefusal {
    enum class Kind {
        SourcePathTooLong,       // path: the source folder
        BookNotFound,            // failure: the book file looked for
        BookIsFolder,            // failure: the book file's name, which is a folder's
        BookCannotOpen,          // failure: the book file and the system's reason
        BookDamaged,             // failure: the book file and where it is damaged
        NoMonthFolder,           // path: the source folder; no range of its own to take
        RangeReversed,           // first, last: the range as asked (either may have no value)
        RangeWithoutDiary,       // first, last: the diary's first and last day that has a day file
        DiaryWithoutDays,        // path: the source folder, which has no day file at all
        OutputPathTooLong,       // path: the output folder
        OutputNotFound,          // path: the output folder
        OutputInUse,             // path: the output folder, which holds a file
        OutputUnfinished,        // path: the output folder, left by a conversion that did not finish
        OutputOverlapsSource,    // path: the output folder, inside the source folder or holding it
        NoExportSource,          // path: the source folder, neither an old diary nor a backup
        ExportSourceUnfinished,  // path: the source folder, left by a conversion that did not finish
        NoExportOutput,          // no output folder named
        BackupWithoutDays,       // path: the backup folder, which has no day file at all
        OutputNotCreated,        // path: the output folder, missing, and it could not be made
        OutputIsFile,            // path: the output folder's name, which is a file's
        OutputNotListed,         // path: the output folder, which cannot be searched
    };
    Kind kind = Kind::NoExportSource;
    std::u16string path;
    FileFailure failure;
    VariantDate first;
    VariantDate last;
};
