#include "conversion/DiaryOpening.h"

#include "diary/Messages.h"
#include "platform/FileSystem.h"
#include "source/DiaryBook.h"

std::optional<BookRefusal> CheckBookFile(const CSourceFolder& source) {
    const std::u16string path = source.BookFilePath();
    if (PathExists(path)) return std::nullopt;
    // The message says it all; the path is what the user needs beside it.
    return BookRefusal {kMsgBookNotFound, {path, "", "", ""}};
}

std::optional<BookRefusal> ReadDiaryKeyOf(const CSourceFolder& source, const ConversionSettings& settings,
                                          std::u16string& diaryKey) {
    FileFailure failure;
    switch (ReadDiaryKey(source, diaryKey, settings.bookKey, &failure)) {
    case BookReadResult::Read: return std::nullopt;
    case BookReadResult::NotOpened:
        return BookRefusal {IsExistingFolder(source.BookFilePath()) ? kMsgBookIsFolder : kMsgBookCannotOpen, failure};
    case BookReadResult::Damaged: return BookRefusal {kMsgBookDamaged, failure};
    }
    return BookRefusal {kMsgBookCannotOpen, failure};
}
