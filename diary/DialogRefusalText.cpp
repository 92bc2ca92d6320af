#include "diary/DialogRefusalText.h"

#include "diary/MessageText.h"
#include "diary/Messages.h"

// A refusal without its words fails to compile.
#pragma GCC diagnostic error "-Wswitch"

namespace {

std::u16string WithPath(const char16_t* message, const std::u16string& path) {
    return std::u16string(message) + u"\n" + path;
}

}  // namespace

std::u16string DialogRefusalText(const RunRefusal& refusal) {
    using Kind = RunRefusal::Kind;
    switch (refusal.kind) {
    case Kind::SourcePathTooLong: return kMsgSourcePathTooLong;
    case Kind::BookNotFound: return kMsgBookNotFound;
    case Kind::BookIsFolder: return kMsgBookIsFolder;
    case Kind::BookCannotOpen: return kMsgBookCannotOpen;
    case Kind::BookDamaged: return kMsgBookDamaged;
    // The dialogs always name a range; a diary without month folders has no day to convert.
    case Kind::NoMonthFolder: return kMsgDiaryWithoutDays;
    case Kind::RangeReversed: return kMsgRangeReversed;
    case Kind::RangeWithoutDiary:
        return FillMessage(kMsgRangeWithoutDiary, {PickerDateText(refusal.first), PickerDateText(refusal.last)});
    case Kind::DiaryWithoutDays: return kMsgDiaryWithoutDays;
    case Kind::OutputPathTooLong: return kMsgOutputPathTooLong;
    case Kind::OutputNotFound: return kMsgOutputNotFound;
    case Kind::OutputInUse: return kMsgFolderInUse;
    case Kind::OutputUnfinished: return kMsgUnfinishedFolder;
    case Kind::OutputOverlapsSource: return kMsgOutputOverlapsSource;
    case Kind::NoExportSource: return kMsgExportNoSource;
    case Kind::ExportSourceUnfinished: return kMsgExportSourceUnfinished;
    case Kind::NoExportOutput: return kMsgExportNoOutput;
    case Kind::BackupWithoutDays: return kMsgBackupWithoutDays;
    case Kind::OutputNotCreated: return WithPath(kMsgExportOutputNotCreated, refusal.path);
    case Kind::OutputIsFile: return WithPath(kMsgExportOutputIsFile, refusal.path);
    case Kind::OutputNotListed: return WithPath(kMsgExportOutputNotListed, refusal.path);
    }
    return kMsgExportNoSource;
}
