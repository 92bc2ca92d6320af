/*
 * Lists an entry's attached files under the names they are written by and copies them into an
 * export folder. AttachedFiles settles the names, CopyAttachmentsToFolder walks that list, and the
 * default copy runs inside CopyAttachment, whose catch block hands a failure to
 * MarkLostForCurrentException. A failure of the source costs one slot and is noted in the day's
 * account, while one of the output stops the copying.
 */
#include "export/AttachmentFiles.h"

#include <exception>

#include "export/SafeFileNames.h"
#include "platform/BinaryFile.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"

std::string LowerCaseExtension(const std::u16string& name) {
    // The last dot counts, so "a.tar.GZ" gives "gz", and a name that ends in a dot gives an empty
    // text.
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) return "";
    std::string extension;
    for (std::size_t i = dot + 1; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c >= 0x80) return "";
        extension += static_cast<char>(c >= u'A' && c <= u'Z' ? c + 0x20 : c);
    }
    return extension;
}

std::string ImageTypeOfName(const std::u16string& name) {
    const std::string extension = LowerCaseExtension(name);
    if (extension == "jpg" || extension == "jpeg") return "jpeg";
    if (extension == "png" || extension == "gif" || extension == "bmp" || extension == "webp") return extension;
    return "";
}

bool HasAttachments(const CDiaryEntry& entry) {
    for (const std::u16string& name : entry.m_strAttachName)
        if (!name.empty()) return true;
    return false;
}

std::vector<ExportedAttachment> AttachedFiles(const CDiaryEntry& entry, std::vector<NameChange>* changes) {
    std::vector<ExportedAttachment> attached;
    // One object serves all slots, since savedName has to be unique within the day.
    CSafeFileNames names;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        const std::u16string& name = entry.m_strAttachName[slot];
        if (name.empty()) continue;
        ExportedAttachment attachment;
        attachment.slot = slot;
        attachment.name = name;
        attachment.savedName = names.Claim(name);
        attachment.note = entry.m_strAttachNote[slot];
        attachment.size = entry.m_srcAttachData[slot].Size();
        if (changes && attachment.savedName != name)
            changes->push_back({entry.m_date, slot, name, attachment.savedName});
        attached.push_back(std::move(attachment));
    }
    return attached;
}

void MarkLostForCurrentException(const CByteSource& source, int slot, DayAccount& account) {
    try {
        // Throws the exception in hand again to sort it by type, so this may run only inside a
        // catch block; with nothing being handled, the program would terminate.
        throw;
    } catch (const CByteSourceChanged& change) {
        MarkAttachmentLost(account, slot, AttachmentOutcome::Changed,
                           {change.Path(), kFailureChanged, change.what(), ""});
    } catch (const CFileException& error) {
        // Only the attachment's own file: a write error of the output ends the export.
        if (source.Path().empty() || error.Path() != source.Path()) throw;
        MarkAttachmentLost(account, slot, AttachmentOutcome::Unreadable,
                           FailureFromException(error.Path(), kFailureCannotBeRead, error));
    }
}

bool CopyAttachmentToFile(const CDiaryEntry& entry, const ExportedAttachment& attachment, const std::u16string& path,
                          DayAccount& account) {
    CBinaryFile out;
    // Opened outside CopyAttachment, so a failure to create the file reaches the caller and does
    // not mark the slot lost.
    out.CreateForWriteOrThrow(path);
    return CopyAttachment(entry, attachment, account, [&](const CByteSource& source) {
        source.CopyTo(out);
        out.Close();
    });
}

std::vector<ExportedAttachment> CopyAttachmentsToFolder(const CDiaryEntry& entry, const std::u16string& folder,
                                                        DayAccount& account, ExportNotes& notes,
                                                        const AttachmentWriter& write) {
    std::vector<ExportedAttachment> copied;
    bool folderMade = false;
    for (ExportedAttachment& attachment : AttachedFiles(entry, &notes.namesChanged)) {
        // Made at the first attachment, so a day without any leaves no empty folder behind.
        if (!folderMade) {
            CreateFolder(folder);
            folderMade = true;
        }
        // A given write gets no account and has to mark a lost slot itself. The default joins
        // savedName on directly, so folder must already end in a separator.
        const bool came = write ? write(attachment, folder)
                                : CopyAttachmentToFile(entry, attachment, folder + attachment.savedName, account);
        if (came) copied.push_back(std::move(attachment));
    }
    return copied;
}
