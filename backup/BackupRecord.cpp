#include "backup/BackupRecord.h"

#include <array>
#include <cstdio>

#include "backup/SJISFile.h"
#include "platform/Ascii.h"
#include "platform/FileSystem.h"

namespace {

std::array<std::u16string, 3> RecordLines(const VariantDate& madeAt) {
    // An invalid date prints as -001.-1.-1(-1:-1), as the format string makes of -1.
    char date[96];
    std::snprintf(date, sizeof date, "DATE : %04d.%02d.%02d(%02d:%02d)\n", madeAt.Year(), madeAt.Month(), madeAt.Day(),
                  madeAt.Hour(), madeAt.Minute());
    return {u"ヨルダム２バックアップ\n", AsciiToUtf16(date), u"USER : ヨルダムユーザー\n"};
}

}  // namespace

std::u16string BackupRecordText(const VariantDate& madeAt) {
    std::u16string text;
    for (const std::u16string& line : RecordLines(madeAt)) text += line;
    return text;
}

BackupRecordResult WriteBackupRecord(const std::u16string& outputFolder, FileFailure* failure) {
    return WriteBackupRecord(outputFolder, VariantDate::CurrentTime(), failure);
}

BackupRecordResult WriteBackupRecord(const std::u16string& outputFolder, const VariantDate& madeAt,
                                     FileFailure* failure) {
    const std::u16string path = outputFolder + kBackupRecordFileName;
    CSJISFile file;
    if (!file.Open(path)) {
        // A folder of that name is no sign of another run, just a name that cannot be had.
        if (file.NameTaken() && !IsExistingFolder(path)) return BackupRecordResult::NameTaken;
        if (failure != nullptr) *failure = FailureFromOs(path, "cannot be created", file.OpenOsError());
        return BackupRecordResult::NotCreated;
    }
    for (const std::u16string& line : RecordLines(madeAt)) file.WriteText(line);
    file.Close();
    return BackupRecordResult::Written;
}
