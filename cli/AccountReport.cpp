#include "cli/AccountReport.h"

#include <cstdio>

#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"
#include "platform/Utf8.h"

std::string FormatMonth(const VariantDate& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", day.Year(), day.Month());
    return text;
}

const char* DayOutcomeText(DayOutcome outcome) {
    switch (outcome) {
    case DayOutcome::Converted: return "converted";
    case DayOutcome::NoDayFile: return "no day file";
    case DayOutcome::Unreadable: return "source day file unreadable";
    case DayOutcome::Damaged: return "source day file damaged";
    case DayOutcome::NotWritten: return "backup day file not written";
    case DayOutcome::MonthUnreadable: return "month folder cannot be entered";
    }
    return "unknown";
}

void PrintAccountLines(std::ostream& out, const RunAccount& account) {
    for (const DayAccount& failed : account.failedDays) {
        out << "  " << FormatDay(failed.day) << "  " << DayOutcomeText(failed.outcome) << ": "
            << Utf16ToUtf8(failed.failure.path) << ": " << failed.failure.Text() << "\n";
    }
    for (const RunAccount::Month& month : account.unreadableMonths) {
        out << "  " << FormatMonth(month.day) << "  month folder not read: " << Utf16ToUtf8(month.failure.path) << ": "
            << month.failure.Text() << "\n";
    }
    for (const RunAccount::Attachment& left : account.attachmentsLeftOut) {
        const AttachmentAccount& attachment = left.attachment;
        out << "  " << FormatDay(left.day) << "  slot " << attachment.slot << " \"" << Utf16ToUtf8(attachment.name)
            << "\": " << AttachmentOutcomeText(attachment.outcome);
        if (attachment.outcome != AttachmentOutcome::Missing && attachment.outcome != AttachmentOutcome::NameRefused)
            out << ": " << Utf16ToUtf8(attachment.failure.path) << ": " << attachment.failure.Text();
        out << "\n";
    }
    if (account.backupRecordFailure) {
        out << "  backup record not written: " << Utf16ToUtf8(account.backupRecordFailure->path) << ": "
            << account.backupRecordFailure->Text() << "\n";
    }
    for (const RunAccount::Attachment& found : account.foundAnotherWay) {
        out << "  " << FormatDay(found.day) << "  slot " << found.attachment.slot << " \""
            << Utf16ToUtf8(found.attachment.name) << "\": matched as " << Utf16ToUtf8(found.attachment.foundPath)
            << " (" << NameFormText(found.attachment.foundForm) << ")\n";
    }
    for (const LookalikeName& lookalike : account.lookalikes)
        out << "  passed over (" << LookalikeText(lookalike.kind) << "): " << Utf16ToUtf8(lookalike.path) << "\n";
    for (const std::u16string& name : account.namesPassedOver)
        out << "  passed over (differs only in letter case from the name used): " << Utf16ToUtf8(name) << "\n";
}

void PrintSummary(std::ostream& out, const RunAccount& account) {
    const std::int64_t lost = account.LostAttachments();
    const std::int64_t missing = static_cast<std::int64_t>(account.attachmentsLeftOut.size()) - lost;
    out << "Days in range:      " << account.daysInRange << "\n";
    out << "Days converted:     " << account.daysConverted << "\n";
    out << "Attachments:        " << account.attachments << " (" << account.attachmentBytes << " bytes)\n";
    out << "Days not converted: " << account.failedDays.size() << "\n";
    if (!account.unreadableMonths.empty()) out << "Months not read:    " << account.unreadableMonths.size() << "\n";
    if (!account.attachmentsLeftOut.empty())
        out << "Attachments left out: " << account.attachmentsLeftOut.size() << " (" << missing
            << " missing from the diary itself, " << lost << " that exist but could not be brought over)\n";
    out << "Backup record:      " << (account.backupRecordFailure ? "NOT written" : "written") << "\n";
    PrintAccountLines(out, account);
}

void WriteLeftOutJson(JsonWriter& json, const VariantDate& day, const AttachmentAccount& attachment) {
    json.BeginObject();
    json.Field("day", FormatDay(day));
    json.Field("slot", attachment.slot);
    json.Field("name", Utf16ToUtf8(attachment.name));
    json.Field("problem", AttachmentOutcomeKey(attachment.outcome));
    json.Field("path", Utf16ToUtf8(attachment.failure.path));
    json.Field("detail", attachment.failure.Text());
    json.EndObject();
}

void WriteAccountJson(JsonWriter& json, const RunAccount& account, const char* failedDaysKey) {
    json.Field("daysInRange", account.daysInRange);
    json.Field("daysWithDayFile", account.daysWithDayFile);
    json.Field("attachments", account.attachments);
    json.Field("attachmentBytes", account.attachmentBytes);
    json.Key(failedDaysKey);
    json.BeginArray();
    for (const DayAccount& failed : account.failedDays) {
        json.BeginObject();
        json.Field("day", FormatDay(failed.day));
        json.Field("reason", DayOutcomeKey(failed.outcome));
        json.Field("path", Utf16ToUtf8(failed.failure.path));
        json.Field("detail", failed.failure.Text());
        json.EndObject();
    }
    json.EndArray();
    json.Key("unreadableMonths");
    json.BeginArray();
    for (const RunAccount::Month& month : account.unreadableMonths) {
        json.BeginObject();
        json.Field("month", FormatMonth(month.day));
        json.Field("path", Utf16ToUtf8(month.failure.path));
        json.Field("detail", month.failure.Text());
        json.EndObject();
    }
    json.EndArray();
    json.Key("attachmentsLeftOut");
    json.BeginArray();
    for (const auto& left : account.attachmentsLeftOut) WriteLeftOutJson(json, left.day, left.attachment);
    json.EndArray();
    json.Key("dayOutcomes");
    json.BeginArray();
    for (const RunAccount::DayLine& line : account.dayLines) {
        json.BeginObject();
        json.Field("day", FormatDay(line.day));
        json.Field("outcome", DayOutcomeKey(line.outcome));
        json.EndObject();
    }
    json.EndArray();
    json.Key("matchedAnotherWay");
    json.BeginArray();
    for (const RunAccount::Attachment& found : account.foundAnotherWay) {
        json.BeginObject();
        json.Field("day", FormatDay(found.day));
        json.Field("slot", found.attachment.slot);
        json.Field("name", Utf16ToUtf8(found.attachment.name));
        json.Field("path", Utf16ToUtf8(found.attachment.foundPath));
        json.Field("form", NameFormKey(found.attachment.foundForm));
        json.EndObject();
    }
    json.EndArray();
    json.Key("lookalikesPassedOver");
    json.BeginArray();
    for (const LookalikeName& lookalike : account.lookalikes) {
        json.BeginObject();
        json.Field("path", Utf16ToUtf8(lookalike.path));
        json.Field("looksLike", LookalikeKey(lookalike.kind));
        json.EndObject();
    }
    json.EndArray();
    json.Key("namesPassedOver");
    json.BeginArray();
    for (const std::u16string& name : account.namesPassedOver) json.String(Utf16ToUtf8(name));
    json.EndArray();
}
