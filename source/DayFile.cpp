/*
 * Turns one day file into a diary entry and records in a DayAccount what became of it. ReadDayFile
 * finds the month and the day file, ParseDayFile decodes all fields into a DayFileFields, and only
 * then is the entry filled and each named attachment opened by ReadAttachment. Failures up to the
 * decoding end the day with an outcome, while a failing attachment costs only its own slot.
 * ReadThroughAttachments is a separate later pass that reads what the slots hold and empties those
 * that fail.
 */
#include "source/DayFile.h"

#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "platform/BinaryFile.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "source/BodyText.h"
#include "source/ScrambledString.h"

namespace {

// Indexed by the stored mark code: code 1 gives 25 and code 10 gives 1. Several codes share a
// number, so the mapping cannot be reversed.
constexpr std::int32_t kMarkNumbers[50] = {
    0,  25, 29, 26, 27, 28, 55, 0,  0,  85,  //
    1,  15, 2,  3,  12, 10, 9,  6,  8,  21,  //
    60, 61, 62, 63, 64, 65, 66, 67, 68, 69,  //
    70, 71, 72, 73, 58, 86, 80, 88, 85, 84,  //
    75, 69, 76, 77, 78, 94, 95, 96, 97, 98,  //
};

}  // namespace

std::u16string DayFilePath(const std::u16string& sourceFolder, const VariantDate& day) {
    return MonthFolderPath(sourceFolder, day) + DayFileName(day);
}

std::int32_t MapMarkCode(std::int32_t code) {
    // The range is tested before the lookup because the code comes straight from the file: 49
    // gives 98, while 50 and -1 give 0.
    if (code < 0 || code >= static_cast<std::int32_t>(std::size(kMarkNumbers))) return 0;
    return kMarkNumbers[code];
}

bool IsSafeAttachmentName(const std::u16string& name) {
    // Dots are refused only as the whole name, so "a..b" passes. The search set below states its
    // length of 4 because its last character is a NUL, which would otherwise end the literal.
    if (name.empty() || name == u"." || name == u"..") return false;
    // A separator, a drive or stream colon, or a NUL that cuts the path short
    // would each let the data pick a file outside the month folder.
    return name.find_first_of(std::u16string_view(u"\\/:\0", 4)) == std::u16string::npos;
}

void ParseDayFile(const std::uint8_t* data, std::size_t size, const std::u16string& diaryKey, DayFileFields& fields) {
    CByteReader reader(data, size);
    ParseDayFile(reader, diaryKey, fields);
}

// The order of the reads is the file's layout: header, title, marks, then name, note and 8
// reserved bytes for each slot, and the body last. A throw part way leaves the earlier fields
// filled, so the caller must discard them. Pass fresh fields, since the body is appended and
// unknown pictographs are added to the count.
void ParseDayFile(CByteReader& reader, const std::u16string& diaryKey, DayFileFields& fields) {
    reader.Skip(4, "day header");
    ReadScrambledString(reader, fields.title, diaryKey, "title");
    for (int i = 0; i < kMarkCount; ++i) {
        // The names reach the damage report, counting marks from 1 but attachment slots from 0.
        const std::string field = "mark " + std::to_string(i + 1);
        fields.marks[i] = reader.ReadInt32(field.c_str());
    }
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        const std::string prefix = "attachment " + std::to_string(slot);
        ReadScrambledString(reader, fields.attachName[slot], diaryKey, (prefix + " name").c_str());
        ReadScrambledString(reader, fields.attachNote[slot], diaryKey, (prefix + " note").c_str());
        reader.Skip(8, (prefix + " reserved bytes").c_str());
    }
    ReadBodyText(reader, fields.body, diaryKey, &fields.unknownPictographs);
}

namespace {

// Adds one attachment record with size 0. Without located, the record names no found path, as for
// a refused name or a missing file.
void Leave(DayAccount& account, int slot, const std::u16string& name, AttachmentOutcome outcome, FileFailure failure,
           const CSourceFolder::Located* located = nullptr) {
    AttachmentAccount attachment {slot, name, outcome, 0, std::move(failure)};
    if (located) {
        attachment.foundForm = located->form;
        attachment.foundPath = located->path;
    }
    account.attachments.push_back(std::move(attachment));
}

}  // namespace

// Every way out leaves exactly one record for the slot through Leave. The entry is touched only
// after the last check, so a slot that fails any of them keeps what it had.
void ReadAttachment(int slot, CDiaryEntry& entry, const VariantDate& day, CSourceFolder& source,
                    const std::u16string& fileName, const std::u16string& note, DayAccount& account) {
    const std::u16string namedPath = source.MonthFolderPath(day) + fileName;
    // The name must pass before the folder is searched or anything is opened; the joined path
    // above is used only for the report.
    if (!IsSafeAttachmentName(fileName)) {
        Leave(account, slot, fileName, AttachmentOutcome::NameRefused, {namedPath, kFailureNameRefused, "", ""});
        return;
    }
    const CSourceFolder::Located located = source.Attachment(day, fileName);
    // Appended, not assigned: the account already holds the files passed over for the day file and
    // for earlier slots.
    account.passedOver.insert(account.passedOver.end(), located.passedOver.begin(), located.passedOver.end());
    auto file = std::make_shared<CBinaryFile>();
    FileFailure failure;
    switch (source.Open(located, *file, failure)) {
    case CSourceFolder::OpenResult::Opened: break;
    case CSourceFolder::OpenResult::Missing:
        Leave(account, slot, fileName, AttachmentOutcome::Missing, {located.path, kFailureNotFound, "", ""});
        return;
    case CSourceFolder::OpenResult::Unreadable:
        Leave(account, slot, fileName, AttachmentOutcome::Unreadable, failure, &located);
        return;
    case CSourceFolder::OpenResult::LinkOutside:
        Leave(account, slot, fileName, AttachmentOutcome::LinkOutside, failure, &located);
        return;
    }
    std::uint64_t size = 0;
    try {
        size = file->Length();
    } catch (const CFileException& error) {
        Leave(account, slot, fileName, AttachmentOutcome::Unreadable,
              FailureFromException(located.path, kFailureCannotBeRead, error), &located);
        return;
    }
    // The limit itself still fits: 2147483647 bytes are attached, 2147483648 are refused.
    if (size > kMaxAttachmentSize) {
        Leave(account, slot, fileName, AttachmentOutcome::TooLarge,
              {located.path, kFailureTooLarge, std::to_string(size) + " bytes", ""}, &located);
        return;
    }
    // The bytes stay in the file, held open, until the day is written: a day
    // costs the same memory whatever it has attached.
    entry.m_srcAttachData[slot] = CByteSource::OfFile(std::move(file), 0, size, true);
    // ReadThroughAttachments takes an empty name for an empty slot, so the name is set together
    // with the data.
    entry.m_strAttachName[slot] = fileName;
    entry.m_strAttachNote[slot] = note;
    Leave(account, slot, fileName, AttachmentOutcome::Attached, {}, &located);
    // Leave has just appended this slot's record, so back() is the right one; nothing may be added
    // in between.
    account.attachments.back().size = size;
}

void ReadThroughAttachments(CDiaryEntry& entry, DayAccount& account) {
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        const CByteSource& data = entry.m_srcAttachData[slot];
        if (entry.m_strAttachName[slot].empty()) continue;
        const std::u16string path = data.Path();
        try {
            data.ReadThrough();
            // Success skips the emptying at the end of the loop, which both handlers reach.
            continue;
        } catch (const CByteSourceChanged& change) {
            MarkAttachmentLost(account, slot, AttachmentOutcome::Changed, {path, kFailureChanged, change.what(), ""});
        } catch (const CFileException& error) {
            MarkAttachmentLost(account, slot, AttachmentOutcome::Unreadable,
                               FailureFromException(path, kFailureCannotBeRead, error));
        }
        // Comes last because data refers into this very slot.
        entry.EmptyAttachmentSlot(slot);
    }
}

DayOutcome ReadDayFile(const std::u16string& diaryKey, CDiaryEntry& entry, CSourceFolder& source,
                       const VariantDate& day, DayAccount& account) {
    account.day = day;
    auto end = [&](DayOutcome outcome) {
        account.outcome = outcome;
        return outcome;
    };
    const CSourceFolder::MonthState monthState = source.Month(day, account.failure);
    // Taken before the switch, so that a missing or unreadable month still reports them.
    account.lookalikes = source.TakeLookalikes();
    switch (monthState) {
    case CSourceFolder::MonthState::Missing: return end(DayOutcome::NoDayFile);
    case CSourceFolder::MonthState::Unreadable: return end(DayOutcome::MonthUnreadable);
    case CSourceFolder::MonthState::Listed: break;
    }
    const CSourceFolder::Located located = source.DayFile(day);
    if (!located.listed) return end(DayOutcome::NoDayFile);
    account.passedOver = located.passedOver;

    // Every field is checked before anything else is touched, so a damaged day
    // opens none of the files its slots name. The file is read field by field,
    // never past the body: a huge or sparse day file costs no more than its fields.
    DayFileFields fields;
    try {
        auto file = std::make_shared<CBinaryFile>();
        switch (source.Open(located, *file, account.failure)) {
        case CSourceFolder::OpenResult::Opened: break;
        case CSourceFolder::OpenResult::Missing: return end(DayOutcome::NoDayFile);
        case CSourceFolder::OpenResult::Unreadable:
        case CSourceFolder::OpenResult::LinkOutside: return end(DayOutcome::Unreadable);
        }
        // Asked for before the file is moved into the reader; within one call, the move could come
        // first and leave a null pointer.
        const std::uint64_t length = file->Length();
        CByteReader reader(std::move(file), length);
        ParseDayFile(reader, diaryKey, fields);
    } catch (const CFileException& error) {
        account.failure = FailureFromException(located.path, kFailureCannotBeRead, error);
        return end(DayOutcome::Unreadable);
    } catch (const CDamagedData& e) {
        account.failure = {located.path, kFailureDamaged, e.what(), ""};
        return end(DayOutcome::Damaged);
    } catch (const std::bad_alloc&) {
        account.failure = {located.path, kFailureTooLargeForMemory, "", ""};
        return end(DayOutcome::Unreadable);
    }

    // From here on the day file is known to be whole. Any earlier return leaves the entry
    // untouched.
    entry.m_date = day;
    entry.m_strTitle = std::move(fields.title);
    // The marks are stored in the opposite order: the first one in the file goes to the last place
    // in the entry, and each code is mapped on the way.
    for (int i = 0; i < kMarkCount; ++i) entry.m_nMark[kMarkCount - 1 - i] = MapMarkCode(fields.marks[i]);
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (fields.attachName[slot].empty()) continue;  // a note without a name is dropped
        ReadAttachment(slot, entry, day, source, fields.attachName[slot], fields.attachNote[slot], account);
    }
    entry.m_strBody = std::move(fields.body);
    account.unknownPictographs = fields.unknownPictographs;
    // The day counts as converted even if slots were left out; their records in the account tell
    // which.
    return end(DayOutcome::Converted);
}
