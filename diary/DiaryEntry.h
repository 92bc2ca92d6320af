#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diary/VariantDate.h"
#include "platform/ByteSource.h"

using CStringArray = std::vector<std::u16string>;

inline constexpr int kAttachmentSlots = 10;
inline constexpr int kMarkCount = 5;

// One diary day between reading and writing. Filled by ReadDayFile, read by
// WriteDayFile, one per day of the run.
class CDiaryEntry {
public:
    CDiaryEntry() = default;
    CDiaryEntry(const CDiaryEntry&) = delete;
    CDiaryEntry& operator=(const CDiaryEntry&) = delete;
    // A day read ahead is handed on to the thread that writes it.
    CDiaryEntry(CDiaryEntry&&) = default;
    CDiaryEntry& operator=(CDiaryEntry&&) = default;

    VariantDate m_date;
    std::u16string m_strTitle;
    std::int32_t m_nMark[kMarkCount] = {0, 0, 0, 0, 0};  // element 0 is the file's fifth code
    std::u16string m_strBody;
    CStringArray m_astrExtra;
    std::u16string m_strAttachNote[kAttachmentSlots];
    // Where each attached file's bytes are, not the bytes: they go from the
    // source file to the backup day file when the day is written.
    CByteSource m_srcAttachData[kAttachmentSlots];
    std::u16string m_strAttachName[kAttachmentSlots];

    // The slot as constructed: no note, no bytes, no name.
    void EmptyAttachmentSlot(int slot) {
        m_strAttachNote[slot].clear();
        m_srcAttachData[slot] = CByteSource();
        m_strAttachName[slot].clear();
    }
};
