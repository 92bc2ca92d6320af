#include "conversion/DayStep.h"

#include "source/DayFile.h"

DayAccount CDayStep::Read(const VariantDate& day, CDiaryEntry& entry) {
    DayAccount account;
    ReadDayFile(m_strDiaryKey, entry, m_source, day, account);
    return account;
}
