#pragma once

#include <string>

#include "export/AttachmentFiles.h"
#include "export/ExportWriter.h"
#include "export/OutputFile.h"

// Daily notes: OUTPUT/YYYY/YYYY-MM-DD.md with YAML front matter (date,
// title, marks) and the body as Markdown; attachments in
// OUTPUT/attachments/YYYY-MM-DD/, linked from the note (pictures embedded).
class MarkdownExport : public ExportWriter {
public:
    explicit MarkdownExport(std::u16string outputFolder) : m_strOutput(std::move(outputFolder)) {}

    // The note up to its attachments: front matter, title and body.
    std::unique_ptr<PreparedDay> PrepareDay(const CDiaryEntry& entry) const override;
    void WriteDay(const CDiaryEntry& entry, PreparedDay& prepared, DayAccount& account, ExportNotes& notes) override;
    void Finish(ExportNotes&) override {}
    std::size_t DaysKept() const override { return m_nDaysKept; }

    // The end of a day's note: its attachments as saved, each with its note.
    static std::string AttachmentsText(const VariantDate& date, const std::vector<ExportedAttachment>& attachments);

private:
    std::u16string m_strOutput;
    int m_nYearMade = -1;
    CFolderHandle m_yearFolder;  // the year's notes are made in it, where the system can hold it
    bool m_bAttachmentsMade = false;
    std::size_t m_nDaysKept = 0;
};
