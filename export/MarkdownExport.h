#pragma once

#include <string>

#include "export/AttachmentFiles.h"
#include "export/ExportWriter.h"

// Daily notes: OUTPUT/YYYY/YYYY-MM-DD.md with YAML front matter (date,
// title, marks) and the body as Markdown; attachments in
// OUTPUT/attachments/YYYY-MM-DD/, linked from the note (pictures embedded).
class MarkdownExport : public ExportWriter {
public:
    explicit MarkdownExport(std::u16string outputFolder) : m_strOutput(std::move(outputFolder)) {}

    void WriteDay(const CDiaryEntry& entry, const std::vector<BodyPiece>& body, DayAccount& account,
                  ExportNotes& notes) override;
    void Finish(ExportNotes&) override {}
    std::size_t DaysKept() const override { return m_nDaysKept; }

    // The whole note of a day whose attachments are those given.
    static std::string NoteText(const CDiaryEntry& entry, const std::vector<BodyPiece>& body,
                                const std::vector<ExportedAttachment>& attachments);

private:
    std::u16string m_strOutput;
    int m_nYearMade = -1;
    bool m_bAttachmentsMade = false;
    std::size_t m_nDaysKept = 0;
};
