/*
 * Opens a diary for reading in three checks: the book file, its key, the range. Each returns a
 * refusal or nullopt and the first refusal ends the chain, so diaryKey and range are meant for use
 * only after nullopt.
 */
#include "conversion/DiaryOpening.h"

#include "platform/FileSystem.h"
#include "source/DiaryBook.h"

namespace {

RunRefusal BookRefusal(RunRefusal::Kind kind, FileFailure failure) {
    RunRefusal refusal;
    refusal.kind = kind;
    // Copied before failure is moved from, which may leave its path empty.
    refusal.path = failure.path;
    refusal.failure = std::move(failure);
    return refusal;
}

}  // namespace

std::optional<RunRefusal> CheckBookFile(const CSourceFolder& source) {
    const std::u16string path = source.BookFilePath();
    if (PathExists(path)) return std::nullopt;
    return BookRefusal(RunRefusal::Kind::BookNotFound, {path, "", "", ""});
}

std::optional<RunRefusal> ReadDiaryKeyOf(const CSourceFolder& source, const ConversionSettings& settings,
                                         std::u16string& diaryKey) {
    using Kind = RunRefusal::Kind;
    FileFailure failure;
    switch (ReadDiaryKey(source, diaryKey, settings.bookKey, &failure)) {
    case BookReadResult::Read: return std::nullopt;
    case BookReadResult::NotOpened:
        // A folder bearing the book file's name cannot be opened as a file either, so the path is
        // looked at again to tell the two cases apart.
        return BookRefusal(IsExistingFolder(source.BookFilePath()) ? Kind::BookIsFolder : Kind::BookCannotOpen,
                           std::move(failure));
    case BookReadResult::Damaged: return BookRefusal(Kind::BookDamaged, std::move(failure));
    }
    // Reached only by a result outside the cases above, which is refused too.
    return BookRefusal(Kind::BookCannotOpen, std::move(failure));
}

std::optional<RunRefusal> OpenDiaryToRead(const CSourceFolder& source, const ConversionSettings& settings,
                                          const std::optional<VariantDate>& first,
                                          const std::optional<VariantDate>& last, std::u16string& diaryKey,
                                          DayRange& range) {
    if (auto refusal = CheckBookFile(source)) return refusal;
    if (auto refusal = ReadDiaryKeyOf(source, settings, diaryKey)) return refusal;
    return ResolveDiaryRange(source.Text(), first, last, range);
}
