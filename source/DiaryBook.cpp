#include "source/DiaryBook.h"

#include <vector>

#include "source/ByteCursor.h"
#include "source/ScrambledString.h"
#include "source/SourceFile.h"

std::u16string ParseBookFile(const std::uint8_t* data, std::size_t size, const std::u16string& bookKey) {
    CByteCursor cursor(data, size);
    cursor.Skip(8, "book header");
    std::u16string diaryKey;
    ReadScrambledString(cursor, diaryKey, bookKey, "diary key");
    // The three strings after the key mean nothing to the conversion, but a book
    // that does not hold them is not one the old program wrote.
    static const char* const kLaterFields[] = {"book string 2", "book string 3", "book string 4"};
    std::u16string ignored;
    for (const char* field : kLaterFields) ReadScrambledString(cursor, ignored, diaryKey, field);
    return diaryKey;
}

BookReadResult ReadDiaryKey(const std::u16string& sourceFolder, std::u16string& diaryKey,
                            const std::u16string& bookKey, std::string* damage) {
    std::vector<std::uint8_t> bytes;
    if (!ReadSourceFile(sourceFolder + kBookFileName, bytes)) return BookReadResult::NotOpened;
    try {
        diaryKey = ParseBookFile(bytes.data(), bytes.size(), bookKey);
    } catch (const CDamagedData& e) {
        if (damage) *damage = e.what();
        return BookReadResult::Damaged;
    }
    return BookReadResult::Read;
}
