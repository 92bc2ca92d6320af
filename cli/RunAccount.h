#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/RunHost.h"

// What happened to every day of a run, for the summary.
struct RunAccount {
    struct FailedDay {
        VariantDate day;
        DayFailure failure = DayFailure::Damaged;
        std::u16string path;
        std::string reason;
    };
    struct LeftOutAttachment {
        VariantDate day;
        AttachmentIssue issue;
    };

    std::int64_t daysInRange = 0;
    std::int64_t daysConverted = 0;
    std::int64_t attachments = 0;
    std::uint64_t attachmentBytes = 0;
    std::vector<FailedDay> failedDays;
    std::vector<LeftOutAttachment> leftOutAttachments;
    std::vector<std::u16string> messages;  // every message shown, in order

    void RecordConverted(const CDiaryEntry& entry);
};

class JsonWriter;

// The summary in plain English.
void PrintSummary(std::ostream& out, const RunAccount& account);
// The account's members of convert's JSON object (the caller opens and closes it).
void WriteAccountJson(JsonWriter& json, const RunAccount& account);
// The failed days as an array under key; withFailure adds why ("damaged" or "writeFailed").
void WriteFailedDaysJson(JsonWriter& json, const char* key, const RunAccount& account, bool withFailure);
// The attachments left out, as the array "attachmentsLeftOut".
void WriteLeftOutArrayJson(JsonWriter& json, const RunAccount& account);

// Why an attachment was left out: a phrase for people, a word for scripts.
const char* AttachmentProblemText(AttachmentProblem problem);
const char* AttachmentProblemKey(AttachmentProblem problem);
// One attachment left out, as an element of a JSON array.
void WriteLeftOutJson(JsonWriter& json, const VariantDate& day, const AttachmentIssue& issue);
