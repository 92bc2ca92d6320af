/*
 * Counts what a run converted and reports the account in two forms, text lines and JSON.
 * RecordConverted adds to the counters, while the writers read the account and leave it unchanged.
 * The JSON functions write into an object or array the caller has already opened, so the order of
 * the calls is the order of the output.
 */
#include "cli/RunAccount.h"

#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"
#include "platform/Utf8.h"

// Call it once for each converted day: a second call with the same entry would count its day and
// its attachments twice.
void RunAccount::RecordConverted(const CDiaryEntry& entry) {
    ++daysConverted;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        // A slot counts as used by its name alone: one without a name adds neither to the number
        // nor to the bytes.
        if (entry.m_strAttachName[slot].empty()) continue;
        ++attachments;
        attachmentBytes += entry.m_abAttachData[slot].size();
    }
}

const char* AttachmentProblemText(AttachmentProblem problem) {
    // There is no default case, so a compiler can warn when a new enumerator has no phrase; the
    // return after the switch serves values outside the enumerators.
    switch (problem) {
    case AttachmentProblem::NotFound: return "file not found or cannot be opened";
    case AttachmentProblem::UnsafeName: return "name would reach outside the month folder; not opened";
    case AttachmentProblem::TooLarge: return "2 GiB or larger; the backup format cannot hold it";
    }
    return "left out";
}

const char* AttachmentProblemKey(AttachmentProblem problem) {
    switch (problem) {
    case AttachmentProblem::NotFound: return "missing";
    case AttachmentProblem::UnsafeName: return "refused";
    case AttachmentProblem::TooLarge: return "tooLarge";
    }
    return "missing";
}

void WriteLeftOutJson(JsonWriter& json, const VariantDate& day, const AttachmentIssue& issue) {
    json.BeginObject();
    json.Field("day", FormatDay(day));
    json.Field("slot", issue.slot);
    json.Field("name", Utf16ToUtf8(issue.name));
    json.Field("problem", AttachmentProblemKey(issue.problem));
    json.EndObject();
}

void WriteAccountJson(JsonWriter& json, const RunAccount& account) {
    json.Field("daysInRange", account.daysInRange);
    json.Field("daysConverted", account.daysConverted);
    json.Field("attachments", account.attachments);
    json.Field("attachmentBytes", account.attachmentBytes);
    // Both kinds of failure share this array, so each element has to carry its reason.
    WriteFailedDaysJson(json, "daysNotConverted", account, true);
    WriteLeftOutArrayJson(json, account);
}

void WriteFailedDaysJson(JsonWriter& json, const char* key, const RunAccount& account, bool withFailure) {
    // Key and array are written even when no day failed, so a reader finds an empty array rather
    // than a missing key.
    json.Key(key);
    json.BeginArray();
    for (const auto& failed : account.failedDays) {
        json.BeginObject();
        json.Field("day", FormatDay(failed.day));
        // The JSON "reason" is a fixed word taken from failure; the free text held in the field
        // named reason goes out as "detail" below.
        if (withFailure) json.Field("reason", failed.failure == DayFailure::Damaged ? "damaged" : "writeFailed");
        json.Field("path", Utf16ToUtf8(failed.path));
        json.Field("detail", failed.reason);
        json.EndObject();
    }
    json.EndArray();
}

void WriteLeftOutArrayJson(JsonWriter& json, const RunAccount& account) {
    json.Key("attachmentsLeftOut");
    json.BeginArray();
    for (const auto& left : account.leftOutAttachments) WriteLeftOutJson(json, left.day, left.issue);
    json.EndArray();
}

// Labels are padded to 20 characters so that the values line up. The count of failed days is
// printed even when it is 0, the part on attachments left out only when there are some.
void PrintSummary(std::ostream& out, const RunAccount& account) {
    out << "Days in range:      " << account.daysInRange << "\n";
    out << "Days converted:     " << account.daysConverted << "\n";
    out << "Attachments:        " << account.attachments << " (" << account.attachmentBytes << " bytes)\n";
    out << "Days not converted: " << account.failedDays.size() << "\n";
    for (const auto& failed : account.failedDays) {
        out << "  " << FormatDay(failed.day) << "  "
            << (failed.failure == DayFailure::Damaged ? "source day file damaged: " : "backup day file not written: ")
            << Utf16ToUtf8(failed.path) << ": " << failed.reason << "\n";
    }
    if (!account.leftOutAttachments.empty()) {
        out << "Attachments left out: " << account.leftOutAttachments.size() << "\n";
        for (const auto& left : account.leftOutAttachments) {
            out << "  " << FormatDay(left.day) << "  slot " << left.issue.slot << " \""
                << Utf16ToUtf8(left.issue.name) << "\": " << AttachmentProblemText(left.issue.problem) << "\n";
        }
    }
}
