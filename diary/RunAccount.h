#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diary/DayAccount.h"
#include "platform/FileFailure.h"

// What became of every day and every attached file of a range: what the
// command line's summaries and exit status are made of, the same for convert,
// inspect and verify.
class RunAccount {
public:
    struct Month {
        VariantDate day;  // the first day of the range in that month
        FileFailure failure;
    };
    struct Attachment {
        VariantDate day;
        AttachmentAccount attachment;
    };
    struct DayLine {
        VariantDate day;
        DayOutcome outcome;
    };

    std::int64_t daysInRange = 0;
    std::int64_t daysWithDayFile = 0;
    std::int64_t daysConverted = 0;  // inspect and verify: days read whole
    std::int64_t attachments = 0;    // brought over
    std::uint64_t attachmentBytes = 0;
    std::int64_t unknownPictographs = 0;
    std::vector<DayAccount> failedDays;  // Unreadable, Damaged, NotWritten
    std::vector<Month> unreadableMonths;
    std::vector<Attachment> attachmentsLeftOut;  // every slot that did not come over, missing files included
    std::vector<DayLine> dayLines;               // every day with a day file, in order
    std::optional<FileFailure> backupRecordFailure;
    bool backupRecordWritten = false;             // convert: named at the end, once every day was on the disk
    std::vector<std::u16string> namesPassedOver;  // names differing only in letter case from the ones used
    std::vector<Attachment> foundAnotherWay;      // attachments found under another form of their name
    std::vector<LookalikeName> lookalikes;        // folders and files that only look like the diary's

    // Adds a day. True when it is the first day of an unreadable month.
    bool Record(const DayAccount& day);

    // Nothing that the diary holds was lost: every day with a day file came
    // over with every attachment whose file exists, and the record was written.
    bool AllWell() const;
    std::int64_t LostAttachments() const;
};
