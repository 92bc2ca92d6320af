/*
 * Writes each day of the diary as a Markdown note in its year's folder, with its attachments
 * copied to a folder of the day. PrepareDay makes the text from the entry alone and touches no
 * member; WriteDay then copies the files, adds the links to them and writes the note. The links
 * have to wait for the copying, because they use the names the files were saved under. The members
 * remember which folders are already made.
 */
#include "export/MarkdownExport.h"

#include "diary/DayFormat.h"
#include "export/AttachmentFiles.h"
#include "export/BodyModel.h"
#include "export/ExportText.h"
#include "export/MarkdownText.h"
#include "export/OutputFile.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

std::string FrontMatter(const CDiaryEntry& entry) {
    std::string marks;
    std::string tags;
    for (const std::int32_t mark : entry.m_nMark) {
        if (mark == 0) continue;
        // Chosen before marks grows, so one test serves both lists: marks 3, 0 and 7 give "3, 7".
        const char* separator = marks.empty() ? "" : ", ";
        marks += separator + std::to_string(mark);
        tags += separator + MarkTag(mark);
    }
    return "---\ndate: " + FormatDay(entry.m_date) +
           "\ntitle: " + JsonString(Utf16ToUtf8(VisibleText(entry.m_strTitle)), JsonEscapes::LineSafe) + "\nmarks: [" +
           marks + "]\ntags: [" + tags + "]\n---\n";
}

}  // namespace

std::unique_ptr<PreparedDay> MarkdownExport::PrepareDay(const CDiaryEntry& entry) const {
    auto prepared = std::make_unique<PreparedDay>();  // the text is all the writing needs
    std::string& note = prepared->text;
    note = FrontMatter(entry) + "\n";
    if (!entry.m_strTitle.empty()) note += MarkdownHeading(entry.m_strTitle) + "\n\n";
    note += MarkdownBody(PlainBodyText(entry.m_strBody));
    note += "\n";
    return prepared;
}

std::string MarkdownExport::AttachmentsText(const VariantDate& date,
                                            const std::vector<ExportedAttachment>& attachments) {
    const std::string day = FormatDay(date);
    std::string text;
    for (const ExportedAttachment& attachment : attachments) {
        // Relative to the note, which lies one folder down in its year's folder.
        const std::string url = "../attachments/" + day + "/" + UrlEncodePath(Utf16ToUtf8(attachment.savedName));
        text += "\n";
        if (!ImageTypeOfName(attachment.savedName).empty()) {
            // An image is labelled with its note, or with its name when it has none; other files
            // always show their name.
            const std::u16string& label = attachment.note.empty() ? attachment.name : attachment.note;
            text += "![" + MarkdownLabel(label) + "](" + url + ")";
        } else {
            text += "[" + MarkdownLabel(attachment.name) + "](" + url + ")";
        }
        // The note the diarist wrote goes under the file, where a reader sees it.
        text += (attachment.note.empty() ? "" : "  \n" + MarkdownLine(attachment.note)) + "\n";
    }
    return text;
}

void MarkdownExport::WriteDay(const CDiaryEntry& entry, PreparedDay& prepared, DayAccount& account,
                              ExportNotes& notes) {
    const std::u16string day = Utf8ToUtf16(FormatDay(entry.m_date));
    std::vector<ExportedAttachment> attachments;
    if (HasAttachments(entry)) {
        const std::u16string root = m_strOutput + kAttachmentFolder + kPathSeparator;
        // Made at the first day with attachments, before that day's folder inside it.
        if (!m_bAttachmentsMade) {
            CreateFolder(root);
            m_bAttachmentsMade = true;
        }
        attachments = CopyAttachmentsToFolder(entry, root + day + kPathSeparator, account, notes);
    }
    const std::u16string yearFolder = m_strOutput + day.substr(0, 4) + kPathSeparator;
    // Days of one year in a row share the folder and its handle; a change of year makes and opens
    // the next.
    if (m_nYearMade != entry.m_date.Year()) {
        CreateFolder(yearFolder);
        m_yearFolder.OpenPlain(yearFolder);
        m_nYearMade = entry.m_date.Year();
    }
    const std::u16string name = day + u".md";
    const std::u16string path = yearFolder + name;
    // The list may also be empty for an entry with attachments, when none came back from the
    // copying.
    if (attachments.empty())
        WriteOutputFile(m_yearFolder, name, path, prepared.text);
    else
        WriteOutputFile(m_yearFolder, name, path, prepared.text + AttachmentsText(entry.m_date, attachments));
    ++m_nDaysKept;
}
