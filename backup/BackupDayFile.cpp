#include "backup/BackupDayFile.h"

#include <cstdio>
#include <stdexcept>

#include "backup/ArchiveWriter.h"
#include "backup/BodyCipher.h"
#include "platform/Ascii.h"
#include "platform/BinaryFile.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

// Thrown out of WriteImage when a slot's file cannot be copied.
struct SlotLost {
    LostAttachment lost;
};

void WriteEntry(CArchiveWriter& writer, const CDiaryEntry& entry, const std::u16string& backupKey) {
    writer.WriteInt32(kDayFileVersion);
    writer.WriteWideString(entry.m_strTitle);
    for (std::int32_t mark : entry.m_nMark) writer.WriteInt32(mark);
    EncryptBody(writer, entry.m_strBody, backupKey);
    writer.WriteInt32(static_cast<std::int32_t>(entry.m_astrExtra.size()));
    for (const std::u16string& extra : entry.m_astrExtra) writer.WriteWideString(extra);
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        writer.WriteWideString(entry.m_strAttachNote[slot]);
        writer.WriteByteSource(entry.m_srcAttachData[slot]);
        writer.WriteWideString(entry.m_strAttachName[slot]);
    }
}

// Near the day file's size without its attached files, so its bytes are
// gathered without growing: the strings' units, the body's blocks and the prefixes.
std::size_t ExpectedBytes(const CDiaryEntry& entry) {
    std::size_t units = entry.m_strTitle.size() + entry.m_strBody.size();
    for (const std::u16string& extra : entry.m_astrExtra) units += extra.size();
    for (int slot = 0; slot < kAttachmentSlots; ++slot)
        units += entry.m_strAttachNote[slot].size() + entry.m_strAttachName[slot].size();
    return 2 * units + 256 + 16 * entry.m_astrExtra.size();
}

void CopySlot(CBinaryFile& file, const CDiaryEntry& entry, int slot) {
    const CByteSource& data = entry.m_srcAttachData[slot];
    try {
        data.CopyTo(file);
    } catch (const CByteSourceChanged& change) {
        throw SlotLost {{slot, AttachmentOutcome::Changed, {change.Path(), kFailureChanged, change.what(), ""}}};
    } catch (const CFileException& error) {
        // An error of the attached file is the slot's; one of the day file is the day's.
        if (data.Path().empty() || error.Path() != data.Path()) throw;
        throw SlotLost {
            {slot, AttachmentOutcome::Unreadable, FailureFromException(error.Path(), kFailureCannotBeRead, error)}};
    }
}

// The image's bytes with each slot's file copied in at its place; the bytes
// before an empty slot wait, so a day without attachments is one write.
void WriteImage(CBinaryFile& file, const CDiaryEntry& entry, const ArchiveImage& image) {
    if (image.sourcePlaces.size() != static_cast<std::size_t>(kAttachmentSlots))
        throw std::logic_error("day file image without its attachment places");
    std::size_t written = 0;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        const std::size_t place = image.sourcePlaces[static_cast<std::size_t>(slot)];
        // An empty file is still asked whether it has grown since it was opened.
        if (!entry.m_srcAttachData[slot].IsEmpty()) {
            file.Write(image.bytes.data() + written, place - written);
            written = place;
        }
        CopySlot(file, entry, slot);
    }
    file.Write(image.bytes.data() + written, image.bytes.size() - written);
}

}  // namespace

std::u16string BackupDayFileName(const VariantDate& day) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d.dat", day.Year(), day.Month(), day.Day());
    return AsciiToUtf16(name);
}

std::u16string BackupDayFilePath(const std::u16string& dayFolder, const VariantDate& day) {
    return dayFolder + BackupDayFileName(day);
}

std::optional<VariantDate> DayOfBackupDayFileName(const std::u16string& name) {
    if (name.size() != 12 || name.compare(8, 4, u".dat") != 0) return std::nullopt;
    const std::u16string_view digits(name);
    const int year = AsciiDigitsValue(digits.substr(0, 4));
    const int month = AsciiDigitsValue(digits.substr(4, 2));
    const int dayOfMonth = AsciiDigitsValue(digits.substr(6, 2));
    if (year < 0 || month < 0 || dayOfMonth < 0) return std::nullopt;
    const VariantDate day = VariantDate::FromDay(year, month, dayOfMonth);
    if (day.m_status != DateStatus::Valid) return std::nullopt;
    return day;
}

ArchiveImage EncodeDayFile(const CDiaryEntry& entry, const std::u16string& backupKey) {
    CArchiveWriter writer(ExpectedBytes(entry));
    WriteEntry(writer, entry, backupKey);
    return writer.TakeImage();
}

DayWriteResult WriteDayFile(const CDiaryEntry& entry, const std::u16string& dayFolder, const VariantDate& day,
                            const std::u16string& backupKey, FileFailure* failure, LostAttachment* lost) {
    return WriteEncodedDayFile(entry, EncodeDayFile(entry, backupKey), dayFolder, day, failure, lost);
}

DayWriteResult WriteEncodedDayFile(const CDiaryEntry& entry, const ArchiveImage& encoded,
                                   const std::u16string& dayFolder, const VariantDate& day, FileFailure* failure,
                                   LostAttachment* lost, const CFolderHandle* heldDayFolder) {
    const std::u16string name = BackupDayFileName(day);
    const std::u16string path = dayFolder + name;
    auto fail = [&](FileFailure why) {
        if (failure != nullptr) *failure = std::move(why);
        return DayWriteResult::NotWritten;
    };

    // A day folder that is a link would put the day wherever the link leads;
    // one held open was no link when it was opened, and stays the folder it was.
    const bool held = heldDayFolder != nullptr && heldDayFolder->IsOpen();
    if (!held && !IsPlainFolder(dayFolder)) return fail({dayFolder, kFailureNoDayFolder, "", ""});

    CBinaryFile file;
    if (!(held ? file.CreateForWriteIn(*heldDayFolder, name, path) : file.CreateForWrite(path)))
        return fail(FailureFromOs(path, kFailureCannotBeCreated, file.OpenOsError()));

    try {
        WriteImage(file, entry, encoded);
        file.Close();
    } catch (const CFileException& error) {
        // Nothing under the day's name: the temporary goes with the failure.
        file.Abort();
        return fail(FailureFromException(path, kFailureCannotBeWritten, error));
    } catch (const SlotLost& slotLost) {
        // Never padded or cut to fit the count already written: the caller
        // writes the day again without the slot.
        file.Abort();
        if (lost != nullptr) *lost = slotLost.lost;
        return DayWriteResult::AttachmentLost;
    }
    return DayWriteResult::Written;
}
