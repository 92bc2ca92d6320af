#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "export/ExportWriter.h"

// The folder of the HTML and Markdown exports that holds the attached files, a folder a day below it.
inline constexpr char16_t kAttachmentFolder[] = u"attachments";

// An attachment as a day of the export shows it.
struct ExportedAttachment {
    int slot = 0;
    std::u16string name;       // as the diary gives it
    std::u16string savedName;  // as written: name made safe and unique within the day
    std::u16string note;
    std::uint64_t size = 0;
};

// The extension of a name in lower-case ASCII, without its dot; empty when
// there is none or it holds a character past ASCII.
std::string LowerCaseExtension(const std::u16string& name);

// The picture type of a name's extension (any letter case): "jpeg", "png",
// "gif", "bmp" or "webp"; empty for a name that is no picture a browser shows.
std::string ImageTypeOfName(const std::u16string& name);

// Whether any slot of the entry holds an attached file.
bool HasAttachments(const CDiaryEntry& entry);

// The slots of the entry that hold an attached file, with their safe names
// (each change of name added to changes, when given); nothing is copied.
std::vector<ExportedAttachment> AttachedFiles(const CDiaryEntry& entry, std::vector<NameChange>* changes);

// Calls copy for the attachment; a read error of the attachment's own file or
// a change of its size marks the slot lost in account and returns false. Any
// other error (the output's) escapes.
template <typename Copy>
bool CopyAttachment(const CDiaryEntry& entry, const ExportedAttachment& attachment, DayAccount& account, Copy&& copy);

// Copies the attachment's bytes into a new file at path; false when they
// could not be read (the slot is then marked lost and no file is left).
bool CopyAttachmentToFile(const CDiaryEntry& entry, const ExportedAttachment& attachment, const std::u16string& path,
                          DayAccount& account);

// Writes one attachment into a folder (a folder text); false when its bytes
// could not be read (the slot is then marked lost and no file is left).
using AttachmentWriter = std::function<bool(const ExportedAttachment& attachment, const std::u16string& folder)>;

// Copies the attachments into folder (a folder text, created before the
// first one) under their safe names, byte for byte from their files, or
// through write when it is given; returns the ones that came over.
std::vector<ExportedAttachment> CopyAttachmentsToFolder(const CDiaryEntry& entry, const std::u16string& folder,
                                                        DayAccount& account, ExportNotes& notes,
                                                        const AttachmentWriter& write = {});

// Marks the slot lost for the exception being handled when it is one of
// reading source (rethrown otherwise). For the catch blocks of CopyAttachment.
void MarkLostForCurrentException(const CByteSource& source, int slot, DayAccount& account);

template <typename Copy>
bool CopyAttachment(const CDiaryEntry& entry, const ExportedAttachment& attachment, DayAccount& account, Copy&& copy) {
    const CByteSource& source = entry.m_srcAttachData[attachment.slot];
    try {
        copy(source);
        return true;
    } catch (...) {
        MarkLostForCurrentException(source, attachment.slot, account);
    }
    return false;
}
