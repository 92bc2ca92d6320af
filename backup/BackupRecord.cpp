#include "backup/BackupRecord.h"

#include <array>
#include <cstdio>

#include "backup/SJISFile.h"
#include "platform/Ascii.h"
#include "platform/BinaryFile.h"
#include "platform/FailureWhat.h"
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
    // The folder is the run's (its mark holds it): the record may only be whole when it takes its name.
    if (!file.OpenReplacing(path)) {
        if (failure != nullptr) *failure = FailureFromOs(path, kFailureCannotBeCreated, file.OpenOsError());
        return BackupRecordResult::NotCreated;
    }
    for (const std::u16string& line : RecordLines(madeAt)) file.WriteText(line);
    file.Close();
    return BackupRecordResult::Written;
}

BackupRecordResult COutputFolderClaim::Claim(const std::u16string& outputFolder, FileFailure* failure) {
    m_strPath = outputFolder + kUnfinishedMarkFileName;
    if (!m_file.Open(m_strPath)) {
        if (m_file.NameTaken() && !IsExistingFolder(m_strPath)) return BackupRecordResult::NameTaken;
        if (failure != nullptr) *failure = FailureFromOs(m_strPath, kFailureCannotBeCreated, m_file.OpenOsError());
        return BackupRecordResult::NotCreated;
    }
    m_bHeld = true;
    // For the person who opens the folder before the run has finished, or after it stopped.
    m_file.WriteText(u"コンバートが終わっていないフォルダです。バックアップではありません。\n");
    m_file.WriteText(u"The conversion into this folder has not finished: no backup.\n");
    m_file.Flush();
    return BackupRecordResult::Written;
}

bool COutputFolderClaim::Release() {
    if (!m_bHeld) return false;
    m_bHeld = false;
    m_file.Close();
    return RemoveFile(m_strPath);
}

bool IsUnfinishedOutput(const std::u16string& outputFolder) {
    const std::u16string mark = outputFolder + kUnfinishedMarkFileName;
    // Beside the record, the mark is one a finished run is taking away.
    if (IsHeldOpenForWriting(mark) || PathExists(outputFolder + kBackupRecordFileName)) return false;
    CBinaryFile file;
    // Still empty, it is one a run has just made and not yet written (it holds it before it writes).
    return file.OpenForRead(mark) && file.Length() > 0;
}
