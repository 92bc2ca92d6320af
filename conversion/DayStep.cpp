/*
 * Reads single days with the run's key and source, and hands out the dates of a range one by one.
 */
#include "conversion/DayStep.h"

#include "source/DayFile.h"

DayAccount CDayStep::Read(const VariantDate& day, CDiaryEntry& entry) {
    DayAccount account;
    if (ReadDayFile(m_strDiaryKey, entry, m_source, day, account) == DayOutcome::Converted &&
        m_attachments == Attachments::ReadThrough)
        ReadThroughAttachments(entry, account);
    return account;
}

CDayWalk::CDayWalk(const VariantDate& first, const VariantDate& last)
    : m_next(first), m_last(last),
      m_bWalkable(first.m_status == DateStatus::Valid && last.m_status == DateStatus::Valid) {}

bool CDayWalk::Next(VariantDate& day) {
    if (!m_bWalkable || !m_next.IsAtMost(m_last)) return false;
    // Handed out before the step, so first itself counts: 1 to 3 March gives three days.
    day = m_next;
    m_next.Add(DaySpan {1.0, DateStatus::Valid});
    return true;
}
