#include "backup/BackupDayFile.h"

#include <cstdio>

#include "backup/ArchiveWriter.h"
#include "backup/BodyCipher.h"
#include "platform/BinaryFile.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

constexpr char16_t kWriteErrorMessage[] = u"日記データの書き込みにエラーが発生しました。";

constexpr std::int32_t kDayFileVersion = 100;

void WriteEntry(CArchiveWriter& writer, const CDiaryEntry& entry, const std::u16string& backupKey)
{
    writer.WriteInt32(kDayFileVersion);
    writer.WriteWideString(entry.m_strTitle);
    for (std::int32_t mark : entry.m_nMark)
        writer.WriteInt32(mark);
    EncryptBody(writer, entry.m_strBody, backupKey);
    writer.WriteInt32(static_cast<std::int32_t>(entry.m_astrExtra.size()));
    for (const std::u16string& extra : entry.m_astrExtra)
        writer.WriteWideString(extra);
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        writer.WriteWideString(entry.m_strAttachNote[slot]);
        writer.WriteByteArray(entry.m_abAttachData[slot]);
        writer.WriteWideString(entry.m_strAttachName[slot]);
    }
}

}  // namespace

std::u16string BackupDayFilePath(const std::u16string& dayFolder, const VariantDate& day)
{
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d.dat", day.Year(), day.Month(), day.Day());
    std::u16string path = dayFolder;
    for (const char* c = name; *c != '\0'; ++c)
        path += static_cast<char16_t>(*c);
    return path;
}

bool WriteDayFile(const CDiaryEntry& entry, const std::u16string& dayFolder, const VariantDate& day,
                  const std::u16string& backupKey, MessageSink& sink, std::string* failureReason)
{
    const std::u16string path = BackupDayFilePath(dayFolder, day);

    CBinaryFile file;
    if (!file.CreateForWrite(path)) {
        sink.ShowMessage(kWriteErrorMessage);
        if (failureReason != nullptr)
            *failureReason = "cannot create " + Utf16ToUtf8(path) + ": " +
                             Utf16ToUtf8(FileErrorText(file.OpenError(), path));
        return false;
    }

    try {
        CArchiveWriter writer(file);
        WriteEntry(writer, entry, backupKey);
        writer.CloseWriter();
        file.Close();
    } catch (const CFileException& error) {
        // A half-written day would be restored as a damaged diary, so the file
        // goes; the rest of the run is unaffected.
        file.Abort();
        const bool removed = RemoveFile(path);
        sink.ShowMessage(kWriteErrorMessage);
        if (failureReason != nullptr) {
            *failureReason = "cannot write " + Utf16ToUtf8(path) + ": " + error.what();
            if (!removed)
                *failureReason += " (the incomplete file could not be removed)";
        }
        return false;
    }
    return true;
}
