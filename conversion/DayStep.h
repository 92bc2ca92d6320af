#pragma once

#include <string>

#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/VariantDate.h"
#include "source/SourceFolder.h"

// The one day step every command and the dialog take: the day read into a
// fresh entry and accounted for, with the same reader and the same rules, so
// that convert, inspect and verify cannot disagree on what a day is.
class CDayStep {
public:
    // What the step does with attached files: open them, for the conversion to
    // copy when it writes the day; or also read them through, for the
    // commands that check a diary and would otherwise never touch their bytes.
    enum class Attachments { Open, ReadThrough };

    CDayStep(CSourceFolder& source, std::u16string diaryKey, Attachments attachments = Attachments::Open)
        : m_source(source), m_strDiaryKey(std::move(diaryKey)), m_attachments(attachments) {}

    // Reads the day into entry (a fresh one) and returns its account.
    DayAccount Read(const VariantDate& day, CDiaryEntry& entry);

private:
    CSourceFolder& m_source;
    std::u16string m_strDiaryKey;
    Attachments m_attachments;
};

// The days from first to last as the run walks them: full values compared (a
// later time of day on the first day leaves the last day out), one calendar
// day per step. Dates without a value are never walked, since two of them
// compare equal for ever.
class CDayWalk {
public:
    CDayWalk(const VariantDate& first, const VariantDate& last);
    // The next day; false once the walk is past the last.
    bool Next(VariantDate& day);

private:
    VariantDate m_next;
    VariantDate m_last;
    bool m_bWalkable;
};

// Calls visit(day) for every day of the walk from first to last.
template <typename Visit>
void WalkDays(const VariantDate& first, const VariantDate& last, Visit&& visit) {
    CDayWalk walk(first, last);
    VariantDate day;
    while (walk.Next(day)) visit(static_cast<const VariantDate&>(day));
}
