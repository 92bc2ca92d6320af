#include "cli/CommandSource.h"

#include "diary/Messages.h"
#include "diary/Settings.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "source/DiaryBook.h"

bool FindBookForCommand(const CSourceFolder& source, std::FILE* messages) {
    if (PathExists(source.BookFilePath())) return true;
    std::fprintf(messages, "pelorin: %s\n%s\n", Utf16ToUtf8(kMsgBookNotFound).c_str(),
                 Utf16ToUtf8(source.BookFilePath()).c_str());
    return false;
}

bool ReadDiaryKeyForCommand(const CSourceFolder& source, std::FILE* messages, std::u16string& diaryKey) {
    FileFailure failure;
    switch (ReadDiaryKey(source, diaryKey, ConversionSettings {}.bookKey, &failure)) {
    case BookReadResult::NotOpened:
        std::fprintf(messages, "pelorin: %s\n%s: %s\n", Utf16ToUtf8(kMsgBookCannotOpen).c_str(),
                     Utf16ToUtf8(failure.path).c_str(), failure.Text().c_str());
        return false;
    case BookReadResult::Damaged:
        std::fprintf(messages, "pelorin: %s\n%s: %s\n", Utf16ToUtf8(kMsgBookDamaged).c_str(),
                     Utf16ToUtf8(failure.path).c_str(), failure.Text().c_str());
        return false;
    case BookReadResult::Read:
        break;
    }
    return true;
}
