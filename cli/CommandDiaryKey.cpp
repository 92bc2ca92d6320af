/*
 * Fetches the diary key from the book file with the default book key, turning each way this can
 * fail into a message and a false result.
 */
#include "cli/CommandDiaryKey.h"

#include "conversion/RunMessages.h"
#include "conversion/Settings.h"
#include "platform/Utf8.h"
#include "source/DiaryBook.h"

bool ReadDiaryKeyForCommand(const std::u16string& sourceFolder, std::FILE* messages, std::u16string& diaryKey) {
    std::string damage;
    switch (ReadDiaryKey(sourceFolder, diaryKey, ConversionSettings {}.bookKey, &damage)) {
    case BookReadResult::NotOpened:
        std::fprintf(messages, "pelorin: %s\n", Utf16ToUtf8(kMsgBookNotFound).c_str());
        return false;
    case BookReadResult::Damaged:
        // The file name is appended directly, so sourceFolder has to end with a separator for this
        // path to be right.
        std::fprintf(messages, "pelorin: %s\n%s: %s\n", Utf16ToUtf8(kMsgBookDamaged).c_str(),
                     Utf16ToUtf8(sourceFolder + kBookFileName).c_str(), damage.c_str());
        return false;
    case BookReadResult::Read:
        break;
    }
    return true;
}
