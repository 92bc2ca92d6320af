#pragma once

#include <string>

#include "conversion/DayStep.h"
#include "export/ExportSource.h"
#include "source/SourceFolder.h"

// The old program's data folder, its days read through the one day step.
class OldDiarySource : public ExportSource {
public:
    // A book file makes the folder a diary, whatever else it holds: the bid
    // that beats every other kind's.
    static int Bid(const std::u16string& folderText);

    OldDiarySource(const std::u16string& folderText, const std::u16string& diaryKey)
        : m_sourceFolder(folderText), m_dayStep(m_sourceFolder, diaryKey) {}

    ExportSourceKind Kind() const override { return ExportSourceKind::OldDiary; }
    DayAccount Read(const VariantDate& day, CDiaryEntry& entry) override { return m_dayStep.Read(day, entry); }

private:
    CSourceFolder m_sourceFolder;
    CDayStep m_dayStep;
};
