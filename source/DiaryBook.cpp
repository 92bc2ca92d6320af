/*
 * Gets the diary key out of the book file. ReadDiaryKey opens the book through the source folder
 * and turns every expected failure into a result, while ParseBookFile decodes the strings and
 * throws on damage. The key found here is the one the book's later strings are decoded with.
 */
#include "source/DiaryBook.h"

#include <memory>
#include <new>

#include "platform/ByteReader.h"
#include "platform/FailureWhat.h"
#include "source/ScrambledString.h"

std::u16string ParseBookFile(const std::uint8_t* data, std::size_t size, const std::u16string& bookKey) {
    CByteReader reader(data, size);
    return ParseBookFile(reader, bookKey);
}

std::u16string ParseBookFile(CByteReader& reader, const std::u16string& bookKey) {
    reader.Skip(8, "book header");
    std::u16string diaryKey;
    ReadScrambledString(reader, diaryKey, bookKey, "diary key");
    // The three strings after the key mean nothing to the conversion, but a book
    // that does not hold them is not one the old program wrote.
    static const char* const kLaterFields[] = {"book string 2", "book string 3", "book string 4"};
    std::u16string ignored;
    // The book key opens only the first string; these need the diary key just read. Their text is
    // overwritten each time, and only a throw matters.
    for (const char* field : kLaterFields) ReadScrambledString(reader, ignored, diaryKey, field);
    return diaryKey;
}

BookReadResult ReadDiaryKey(const CSourceFolder& source, std::u16string& diaryKey, const std::u16string& bookKey,
                            FileFailure* failure) {
    FileFailure found;
    const std::u16string path = source.BookFilePath();
    auto file = std::make_shared<CBinaryFile>();
    switch (source.Open(path, *file, found)) {
    case CSourceFolder::OpenResult::Opened: break;
    // Here the failure is filled in by hand; the other results use what Open put into it.
    case CSourceFolder::OpenResult::Missing: found = {path, kFailureNotFound, "", ""}; [[fallthrough]];
    default:
        if (failure) *failure = found;
        return BookReadResult::NotOpened;
    }
    // Only the four strings are read: whatever the book holds after them never is.
    try {
        const std::uint64_t length = file->Length();
        CByteReader reader(std::move(file), length);
        // Assigned only after all four strings are read, so the caller's key is unchanged on any
        // failure.
        diaryKey = ParseBookFile(reader, bookKey);
    } catch (const CFileException& error) {
        if (failure) *failure = FailureFromException(path, kFailureCannotBeRead, error);
        return BookReadResult::NotOpened;
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the content, so it counts as not opened, not as
        // damaged.
        if (failure) *failure = {path, kFailureTooLargeForMemory, "", ""};
        return BookReadResult::NotOpened;
    } catch (const CDamagedData& e) {
        if (failure) *failure = {path, kFailureDamaged, e.what(), ""};
        return BookReadResult::Damaged;
    }
    return BookReadResult::Read;
}
