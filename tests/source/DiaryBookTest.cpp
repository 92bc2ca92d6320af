/*
 * Checks how the diary key is recovered from the book file. The file starts with eight unused
 * bytes, followed by a string scrambled with the fixed kBookKey that holds the diary key.
 * ParseBookFile works on bytes and throws on damage, while ReadDiaryKey finds the file in a source
 * folder and reports Read, Damaged or NotOpened. The caller's key is replaced only when the result
 * is Read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "source/DiaryBook.h"
#include "tests/support/Bytes.h"
#include "tests/support/Keys.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

TEST(DiaryBookTest, ReadsTheKeyFromTheFirstString) {
    for (const std::u16string key : {u"\u65e5\u8a18\u9375", u"x", u""}) {
        TempFolder folder;
        OldDiaryFolder(folder.Path(), key).WriteBook();
        std::u16string diaryKey = u"before";
        FileFailure failure;
        EXPECT_EQ(ReadDiaryKey(CSourceFolder(folder.FolderText()), diaryKey, kBookKey, &failure), BookReadResult::Read);
        EXPECT_EQ(diaryKey, key);
        EXPECT_EQ(failure.Text(), "");
    }
}

TEST(DiaryBookTest, LaterStringsAndTrailingBytesDoNotChangeTheKey) {
    const std::u16string key = u"\u9375\u30ad\u30fc";
    Bytes book(8, 0xEE);  // the leading bytes are not used either
    Append(book, ScrambledStringBytes(key, kBookKey));
    Append(book, ScrambledStringBytes(u"\u8868\u7d19", key));
    // The count of 4 covers the four letters and leaves no terminating zero, which must not count
    // as damage.
    Bytes unterminated = {4, 0, 0, 0, 'a', 'b', 'c', 'd'};
    Append(book, unterminated);
    Append(book, ScrambledStringBytes(u"", key));
    // Taken as one more string, this would have a count of 0x7FFFFFFF and be damaged, so parsing
    // has to stop before it.
    Append(book, Bytes {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});

    EXPECT_EQ(ParseBookFile(book.data(), book.size(), kBookKey), key);
}

TEST(DiaryBookTest, BookEndingInsideItsStringsIsDamaged) {
    const Bytes book = BookFileBytes(u"\u65e5\u8a18\u9375", kBookKey);
    TempFolder folder;
    // Length 0 is included: an empty book was opened, so it is Damaged and not NotOpened.
    for (std::size_t length = 0; length < book.size(); ++length) {
        WriteFileBytes(folder.Path() / "Rovanel.dat", std::string(book.begin(), book.begin() + length));
        std::u16string diaryKey = u"unchanged";
        FileFailure failure;
        EXPECT_EQ(ReadDiaryKey(CSourceFolder(folder.FolderText()), diaryKey, kBookKey, &failure),
                  BookReadResult::Damaged)
            << length;
        EXPECT_EQ(diaryKey, u"unchanged") << length;
        EXPECT_FALSE(failure.where.empty()) << length;
    }
}

TEST(DiaryBookTest, NegativeKeyCountIsDamaged) {
    Bytes book(8, 0);
    Append(book, Bytes {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(ParseBookFile(book.data(), book.size(), kBookKey), CDamagedData);
}

TEST(DiaryBookTest, MissingBookIsNotOpened) {
    TempFolder folder;
    std::u16string diaryKey = u"unchanged";
    // The failure argument is left out here, as callers that need only the result may do.
    EXPECT_EQ(ReadDiaryKey(CSourceFolder(folder.FolderText()), diaryKey, kBookKey), BookReadResult::NotOpened);
    EXPECT_EQ(diaryKey, u"unchanged");
}

TEST(DiaryBookTest, TheBookIsFoundInAnyLetterCase) {
    TempFolder folder;
    OldDiaryFolder(folder.Path(), u"key").WriteBook();
    // On a case-sensitive file system the usual spelling no longer opens the file, so the lookup
    // has to compare names without regard to case.
    fs::rename(folder.Path() / "Rovanel.dat", folder.Path() / "ROVANEL.DAT");
    std::u16string diaryKey;
    EXPECT_EQ(ReadDiaryKey(CSourceFolder(folder.FolderText()), diaryKey, kBookKey), BookReadResult::Read);
    EXPECT_EQ(diaryKey, u"key");
}

}  // namespace
