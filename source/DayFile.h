#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/DiaryEntry.h"
#include "conversion/VariantDate.h"
#include "source/ByteCursor.h"

// Attachments of 2 GiB or more do not fit the backup format's signed counts.
inline constexpr std::uint64_t kMaxAttachmentSize = 0x7FFFFFFFu;

enum class AttachmentProblem {
    NotFound,    // the file cannot be opened
    UnsafeName,  // the name would reach outside the month folder
    TooLarge,    // 2 GiB or more
};

struct AttachmentIssue {
    int slot = 0;
    std::u16string name;
    AttachmentProblem problem = AttachmentProblem::NotFound;
};

// What reading a day noticed besides the entry itself.
struct DayReadNotes {
    std::vector<AttachmentIssue> attachmentIssues;
    int unknownPictographs = 0;
    std::string damage;  // why a Damaged day could not be read
};

enum class DayReadResult {
    Read,       // the entry holds the day
    NotOpened,  // no day file (or it cannot be opened); the entry is untouched
    Damaged,    // the day file ends inside a field; the entry must not be written
};

// The day file path: source folder + "YYYYMM" + separator + "DD.dat".
std::u16string DayFilePath(const std::u16string& sourceFolder, const VariantDate& day);

DayReadResult ReadDayFile(const std::u16string& diaryKey, CDiaryEntry& entry,
                          const std::u16string& sourceFolder, const VariantDate& day,
                          DayReadNotes& notes);

// Reads the attached file of slot into the entry; the slot stays empty when the
// name is unsafe, the file cannot be opened or is too large.
void ReadAttachment(int slot, CDiaryEntry& entry, const VariantDate& day,
                    const std::u16string& sourceFolder, const std::u16string& fileName,
                    const std::u16string& note, DayReadNotes& notes);

// A name from the data that stays inside the month folder: not empty, not "."
// or "..", no separator, no drive or stream colon, no NUL.
bool IsSafeAttachmentName(const std::u16string& name);

// The mark number for a stored mark code; 0 (no mark) outside 0 to 49.
std::int32_t MapMarkCode(std::int32_t code);

// The fields of a day file before its attachments are read.
struct DayFileFields {
    std::u16string title;
    std::int32_t marks[kMarkCount] = {};  // as stored, file order
    std::u16string attachName[kAttachmentSlots];
    std::u16string attachNote[kAttachmentSlots];
    std::u16string body;
    int unknownPictographs = 0;
};

// Decodes the bytes of a day file. Throws CDamagedData.
void ParseDayFile(const std::uint8_t* data, std::size_t size, const std::u16string& diaryKey,
                  DayFileFields& fields);
