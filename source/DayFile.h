#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/VariantDate.h"
#include "platform/ByteReader.h"
#include "source/SourceFolder.h"

// Attachments of 2 GiB or more do not fit the backup format's signed counts.
inline constexpr std::uint64_t kMaxAttachmentSize = 0x7FFFFFFFu;

// The day file path as named: source folder + "YYYYMM" + separator + "DD.dat".
std::u16string DayFilePath(const std::u16string& sourceFolder, const VariantDate& day);

// Reads the day into the entry and accounts for it: the outcome (Converted when
// the entry holds the whole day), the failure, every named attachment slot.
// Errors of reading (the system's, exhausted memory) become the day's or the
// slot's outcome; nothing escapes but programming errors.
DayOutcome ReadDayFile(const std::u16string& diaryKey, CDiaryEntry& entry, CSourceFolder& source,
                       const VariantDate& day, DayAccount& account);

// Opens the attached file of slot and puts it into the entry, held open to be
// copied when the day is written, and accounts for it; the slot stays empty
// unless the file could be opened and its size fits the backup format.
void ReadAttachment(int slot, CDiaryEntry& entry, const VariantDate& day, CSourceFolder& source,
                    const std::u16string& fileName, const std::u16string& note, DayAccount& account);

// Reads every attached file of the entry through to its end, keeping none of
// its bytes: a slot whose file cannot be read, or has changed size since it was
// opened, is emptied and accounted as the conversion would find it. For the
// commands that check a diary instead of copying it.
void ReadThroughAttachments(CDiaryEntry& entry, DayAccount& account);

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

// Decodes a day file's fields at the reader's position; nothing after the body
// is read. Throws CDamagedData (and, from a file, CFileException).
void ParseDayFile(CByteReader& reader, const std::u16string& diaryKey, DayFileFields& fields);
void ParseDayFile(const std::uint8_t* data, std::size_t size, const std::u16string& diaryKey, DayFileFields& fields);
