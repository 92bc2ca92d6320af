#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diary/VariantDate.h"
#include "platform/FileFailure.h"
#include "platform/FolderNames.h"

// How a day of the range ended. Each day ends in exactly one.
enum class DayOutcome {
    Converted,        // read whole (and, when converting, written)
    NoDayFile,        // the diary holds nothing for the day
    Unreadable,       // the day file exists but cannot be opened or read
    Damaged,          // the day file ends inside a field
    NotWritten,       // read, but its backup day file could not be written
    MonthUnreadable,  // its month folder exists but cannot be entered; reported once for the month
};

// How one named attachment slot ended.
enum class AttachmentOutcome {
    Attached,     // the entry holds the file, open, to be copied whole
    Missing,      // no such file: the diary itself lacks it
    Unreadable,   // it exists but cannot be opened or read
    NameRefused,  // the name would reach outside the month folder
    TooLarge,     // 2 GiB or more: the backup format cannot hold it
    LinkOutside,  // a link leading outside the diary folder
    Changed,      // its size changed between opening and copying
};

struct AttachmentAccount {
    int slot = 0;
    std::u16string name;
    AttachmentOutcome outcome = AttachmentOutcome::Missing;
    std::uint64_t size = 0;  // Attached: bytes brought over
    FileFailure failure;     // all but Attached: the path and why
    // Found under another form of the name than the diary gives (a Mac's
    // decomposed text, Shift-JIS bytes, no trailing dot): how, and the path used.
    NameForm foundForm = NameForm::Exact;
    std::u16string foundPath {};
};

// True when the name on disk differs from the diary's by more than letter case.
bool IsFoundAnotherWay(const AttachmentAccount& attachment);

// A folder or file that looks like a month folder or a day file but is not
// one ("202401 - コピー", "2024-01", "1.dat", "32.dat"): never read, and named
// so that a person who made it by hand learns why its days are absent.
struct LookalikeName {
    // MonthFile: a file named as a month folder is (YYYYMM), where a folder belongs.
    enum class Kind { MonthFolder, MonthFile, DayFile };
    std::u16string path;
    Kind kind = Kind::MonthFolder;
};

struct DayAccount {
    VariantDate day;
    DayOutcome outcome = DayOutcome::NoDayFile;
    FileFailure failure;                         // Unreadable, Damaged, NotWritten, MonthUnreadable
    std::vector<AttachmentAccount> attachments;  // every slot with a name, in slot order
    int unknownPictographs = 0;
    // Names passed over because another name differing only in letter case was used.
    std::vector<std::u16string> passedOver;
    // Lookalikes first seen when this day was read: of the diary folder on the
    // first day read, of a month folder on the first day read in it.
    std::vector<LookalikeName> lookalikes;
};

// An attachment that exists but did not come over; a missing file is no loss
// of the conversion, since the diary itself lacks it.
bool IsAttachmentLost(AttachmentOutcome outcome);

// The slot's file could not be copied after it was accounted as attached: the
// slot takes outcome (Changed or Unreadable) and the failure, no bytes brought over.
void MarkAttachmentLost(DayAccount& account, int slot, AttachmentOutcome outcome, FileFailure failure);

// Keys for reports, the same in every language.
const char* DayOutcomeKey(DayOutcome outcome);
const char* AttachmentOutcomeKey(AttachmentOutcome outcome);
const char* LookalikeKey(LookalikeName::Kind kind);
