#include "export/MarkdownExport.h"

#include "diary/DayFormat.h"
#include "export/AttachmentFiles.h"
#include "export/ExportText.h"
#include "export/MarkdownText.h"
#include "export/OutputFile.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

constexpr char16_t kAttachmentFolder[] = u"attachments";

std::string FrontMatter(const CDiaryEntry& entry) {
    std::string marks;
    std::string tags;
    for (const std::int32_t mark : entry.m_nMark) {
        if (mark == 0) continue;
        const char* separator = marks.empty() ? "" : ", ";
        marks += separator + std::to_string(mark);
        tags += separator + MarkTag(mark);
    }
    return "---\ndate: " + FormatDay(entry.m_date) +
           "\ntitle: " + JsonString(Utf16ToUtf8(VisibleText(entry.m_strTitle)), JsonEscapes::LineSafe) + "\nmarks: [" +
           marks + "]\ntags: [" + tags + "]\n---\n";
}

}  // namespace

std::string MarkdownExport::NoteText(const CDiaryEntry& entry, const std::vector<BodyPiece>& body,
                                     const std::vector<ExportedAttachment>& attachments) {
    const std::string day = FormatDay(entry.m_date);
    std::string note = FrontMatter(entry) + "\n";
    if (!entry.m_strTitle.empty()) note += MarkdownHeading(entry.m_strTitle) + "\n\n";
    note += MarkdownBody(body);
    note += "\n";
    for (const ExportedAttachment& attachment : attachments) {
        const std::string url = "../attachments/" + day + "/" + UrlEncodePath(Utf16ToUtf8(attachment.savedName));
        note += "\n";
        if (!ImageTypeOfName(attachment.savedName).empty()) {
            const std::u16string& label = attachment.note.empty() ? attachment.name : attachment.note;
            note += "![" + MarkdownLabel(label) + "](" + url + ")";
        } else {
            note += "[" + MarkdownLabel(attachment.name) + "](" + url + ")";
        }
        // The note the diarist wrote goes under the file, where a reader sees it.
        note += (attachment.note.empty() ? "" : "  \n" + MarkdownLine(attachment.note)) + "\n";
    }
    return note;
}

void MarkdownExport::WriteDay(const CDiaryEntry& entry, const std::vector<BodyPiece>& body, DayAccount& account,
                              ExportNotes& notes) {
    const std::u16string day = Utf8ToUtf16(FormatDay(entry.m_date));
    std::vector<ExportedAttachment> attachments;
    if (HasAttachments(entry)) {
        const std::u16string root = m_strOutput + kAttachmentFolder + kPathSeparator;
        if (!m_bAttachmentsMade) {
            CreateFolder(root);
            m_bAttachmentsMade = true;
        }
        attachments = CopyAttachmentsToFolder(entry, root + day + kPathSeparator, account, notes);
    }
    const std::u16string yearFolder = m_strOutput + day.substr(0, 4) + kPathSeparator;
    if (m_nYearMade != entry.m_date.Year()) {
        CreateFolder(yearFolder);
        m_nYearMade = entry.m_date.Year();
    }
    WriteOutputFile(yearFolder + day + u".md", NoteText(entry, body, attachments));
    ++m_nDaysKept;
}
