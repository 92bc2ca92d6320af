#include "source/DayFile.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "source/BodyText.h"
#include "source/ScrambledString.h"
#include "source/SourceFile.h"

namespace {

constexpr std::int32_t kMarkNumbers[50] = {
    0,  25, 29, 26, 27, 28, 55, 0,  0,  85,  //
    1,  15, 2,  3,  12, 10, 9,  6,  8,  21,  //
    60, 61, 62, 63, 64, 65, 66, 67, 68, 69,  //
    70, 71, 72, 73, 58, 86, 80, 88, 85, 84,  //
    75, 69, 76, 77, 78, 94, 95, 96, 97, 98,  //
};

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// "YYYYMM" plus the separator; an invalid date prints its -1 fields as they are.
std::u16string MonthFolder(const std::u16string& sourceFolder, const VariantDate& day) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d", day.Year(), day.Month());
    return sourceFolder + Ascii(name) + kPathSeparator;
}

}  // namespace

std::u16string DayFilePath(const std::u16string& sourceFolder, const VariantDate& day) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.dat", day.Day());
    return MonthFolder(sourceFolder, day) + Ascii(name);
}

std::int32_t MapMarkCode(std::int32_t code) {
    if (code < 0 || code >= static_cast<std::int32_t>(std::size(kMarkNumbers))) return 0;
    return kMarkNumbers[code];
}

bool IsSafeAttachmentName(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    // A separator, a drive or stream colon, or a NUL that cuts the path short
    // would each let the data pick a file outside the month folder.
    return name.find_first_of(std::u16string_view(u"\\/:\0", 4)) == std::u16string::npos;
}

void ParseDayFile(const std::uint8_t* data, std::size_t size, const std::u16string& diaryKey,
                  DayFileFields& fields) {
    CByteCursor cursor(data, size);
    cursor.Skip(4, "day header");
    ReadScrambledString(cursor, fields.title, diaryKey, "title");
    for (int i = 0; i < kMarkCount; ++i) {
        const std::string field = "mark " + std::to_string(i + 1);
        fields.marks[i] = cursor.ReadInt32(field.c_str());
    }
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        const std::string prefix = "attachment " + std::to_string(slot);
        ReadScrambledString(cursor, fields.attachName[slot], diaryKey, (prefix + " name").c_str());
        ReadScrambledString(cursor, fields.attachNote[slot], diaryKey, (prefix + " note").c_str());
        cursor.Skip(8, (prefix + " reserved bytes").c_str());
    }
    ReadBodyText(cursor, fields.body, diaryKey, &fields.unknownPictographs);
}

void ReadAttachment(int slot, CDiaryEntry& entry, const VariantDate& day,
                    const std::u16string& sourceFolder, const std::u16string& fileName,
                    const std::u16string& note, DayReadNotes& notes) {
    auto report = [&](AttachmentProblem problem) {
        notes.attachmentIssues.push_back(AttachmentIssue{slot, fileName, problem});
    };
    if (!IsSafeAttachmentName(fileName)) {
        report(AttachmentProblem::UnsafeName);
        return;
    }
    CBinaryFile file;
    if (!file.OpenForRead(MonthFolder(sourceFolder, day) + fileName)) {
        report(AttachmentProblem::NotFound);
        return;
    }
    const std::uint64_t size = file.Length();
    if (size > kMaxAttachmentSize) {
        report(AttachmentProblem::TooLarge);
        return;
    }
    // Sized once and read in one go; a file that shrank meanwhile keeps zeros.
    CByteArray data(static_cast<std::size_t>(size));
    file.Read(data.data(), data.size());
    entry.m_abAttachData[slot] = std::move(data);
    entry.m_strAttachName[slot] = fileName;
    entry.m_strAttachNote[slot] = note;
}

DayReadResult ReadDayFile(const std::u16string& diaryKey, CDiaryEntry& entry,
                          const std::u16string& sourceFolder, const VariantDate& day,
                          DayReadNotes& notes) {
    std::vector<std::uint8_t> bytes;
    if (!ReadSourceFile(DayFilePath(sourceFolder, day), bytes)) return DayReadResult::NotOpened;

    // The whole file is checked before anything else is touched, so a damaged
    // day opens none of the files its slots name.
    DayFileFields fields;
    try {
        ParseDayFile(bytes.data(), bytes.size(), diaryKey, fields);
    } catch (const CDamagedData& e) {
        notes.damage = e.what();
        return DayReadResult::Damaged;
    }

    entry.m_date = day;
    entry.m_strTitle = std::move(fields.title);
    for (int i = 0; i < kMarkCount; ++i) entry.m_nMark[kMarkCount - 1 - i] = MapMarkCode(fields.marks[i]);
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (fields.attachName[slot].empty()) continue;  // a note without a name is dropped
        ReadAttachment(slot, entry, day, sourceFolder, fields.attachName[slot], fields.attachNote[slot], notes);
    }
    entry.m_strBody = std::move(fields.body);
    notes.unknownPictographs = fields.unknownPictographs;
    return DayReadResult::Read;
}
