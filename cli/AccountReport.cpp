/*
 * Renders a finished RunAccount in two forms: text lines in the language of Texts() and members of
 * a JSON object with fixed English keys. The text summary prints aligned counts first, then the
 * state of the backup record, then one indented line for each thing worth naming. The JSON side
 * writes into an object its caller has already begun, so other members can stand beside these.
 * Both forms only read the account and convert its UTF-16 names and paths to UTF-8 on the way out.
 */
#include "cli/AccountReport.h"

#include "cli/CommandLine.h"
#include "cli/Texts.h"
#include "diary/DayFormat.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

// The number is the first value and the name the second, so a template in Texts() has to count its
// placeholders in that order.
std::string SlotText(int slot, const std::u16string& name) {
    return Fill(Texts().slot, {std::to_string(slot), Utf16ToUtf8(name)});
}

// Prints nothing at all for an account with empty lists and no record failure, so a caller needs
// no check of its own. Failures come first, then the notes: attachments found another way,
// lookalikes and names passed over.
void PrintAccountLines(std::ostream& out, const RunAccount& account) {
    for (const DayAccount& failed : account.failedDays) {
        out << "  " << FormatDay(failed.day) << "  " << DayOutcomeText(failed.outcome) << ": "
            << Utf16ToUtf8(failed.failure.path) << ": " << FailureText(failed.failure) << "\n";
    }
    for (const RunAccount::Month& month : account.unreadableMonths) {
        out << "  " << FormatMonth(month.day.Year(), month.day.Month()) << "  " << Texts().monthNotRead << ": "
            << Utf16ToUtf8(month.failure.path) << ": " << FailureText(month.failure) << "\n";
    }
    for (const RunAccount::Attachment& left : account.attachmentsLeftOut) {
        const AttachmentAccount& attachment = left.attachment;
        out << "  " << FormatDay(left.day) << "  " << SlotText(attachment.slot, attachment.name) << ": "
            << AttachmentOutcomeWords(attachment.outcome);
        // For Missing and NameRefused the outcome's words are the whole explanation and the line
        // ends there; the other outcomes also give the path and the failure.
        if (attachment.outcome != AttachmentOutcome::Missing && attachment.outcome != AttachmentOutcome::NameRefused)
            out << ": " << Utf16ToUtf8(attachment.failure.path) << ": " << FailureText(attachment.failure);
        out << "\n";
    }
    // The failure is optional and has to be tested before it is dereferenced.
    if (account.backupRecordFailure) {
        out << "  " << Texts().recordNotWrittenLine << ": " << Utf16ToUtf8(account.backupRecordFailure->path) << ": "
            << FailureText(*account.backupRecordFailure) << "\n";
    }
    const CommandTexts& texts = Texts();
    for (const RunAccount::Attachment& found : account.foundAnotherWay) {
        out << "  " << FormatDay(found.day) << "  "
            << Fill(texts.matchedAs,
                    {SlotText(found.attachment.slot, found.attachment.name), Utf16ToUtf8(found.attachment.foundPath),
                     NameFormText(found.attachment.foundForm)})
            << "\n";
    }
    for (const LookalikeName& lookalike : account.lookalikes) {
        out << "  " << Fill(texts.lookalike, {LookalikeKindText(lookalike.kind)}) << ": " << Utf16ToUtf8(lookalike.path)
            << "\n";
    }
    for (const std::u16string& name : account.namesPassedOver)
        out << "  " << Texts().passedOver << ": " << Utf16ToUtf8(name) << "\n";
}

// The rows for days and attachments are printed even when they are zero, while those for unread
// months and left-out attachments appear only when there is something to count.
void PrintAccountCounts(std::ostream& out, const RunAccount& account, const AccountLabels& labels) {
    const CommandTexts& texts = Texts();
    const int column = texts.accountColumn;
    const std::int64_t lost = account.LostAttachments();
    // Whatever is not lost counts as missing, so the two always add up to the total: with 5 left
    // out and 2 lost, 3 are missing. The size is cast to a signed type first to keep the
    // subtraction signed.
    const std::int64_t missing = static_cast<std::int64_t>(account.attachmentsLeftOut.size()) - lost;
    out << Label(texts.daysInRange, column) << account.daysInRange << "\n";
    out << Label(labels.done, column) << account.daysConverted << "\n";
    out << Label(texts.attachments, column)
        << Fill(texts.attachmentsValue, {std::to_string(account.attachments), std::to_string(account.attachmentBytes)})
        << "\n";
    out << Label(labels.notDone, column) << account.failedDays.size() << "\n";
    if (!account.unreadableMonths.empty())
        out << Label(texts.monthsNotRead, column) << account.unreadableMonths.size() << "\n";
    if (!account.attachmentsLeftOut.empty())
        out << Label(texts.attachmentsLeftOut, column)
            << Fill(labels.leftOut,
                    {std::to_string(account.attachmentsLeftOut.size()), std::to_string(missing), std::to_string(lost)})
            << "\n";
}

void PrintSummary(std::ostream& out, const RunAccount& account) {
    const CommandTexts& texts = Texts();
    // The labels are filled by position, done, notDone, leftOut. All three are plain char
    // pointers, so a swapped pair would still compile and print under the wrong heading.
    PrintAccountCounts(out, account, {texts.daysConverted, texts.daysNotConverted, texts.leftOutValue});
    out << Label(texts.backupRecord, texts.accountColumn)
        << (account.backupRecordWritten ? texts.recordWritten : texts.recordNotWritten) << "\n";
    PrintAccountLines(out, account);
}

// Writes the same six fields whatever the outcome; unlike the printed line, path and detail are
// present for Missing and NameRefused too.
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

// Has to be called between BeginObject and EndObject of the caller. Empty lists are still written,
// as empty arrays, so a script can count on each key. The result of the backup record is not among
// these members.
void WriteAccountJson(JsonWriter& json, const RunAccount& account, const char* failedDaysKey) {
    json.Field("daysInRange", account.daysInRange);
    json.Field("daysWithDayFile", account.daysWithDayFile);
    json.Field("attachments", account.attachments);
    json.Field("attachmentBytes", account.attachmentBytes);
    // This key shares the object with the fixed ones here, so it must differ from all of them, or
    // the object would hold the same name twice.
    json.Key(failedDaysKey);
    json.BeginArray();
    for (const DayAccount& failed : account.failedDays) {
        json.BeginObject();
        json.Field("day", FormatDay(failed.day));
        json.Field("reason", DayOutcomeKey(failed.outcome));
        json.Field("path", Utf16ToUtf8(failed.failure.path));
        // The detail comes from the failure's own Text(), not from the FailureText that the
        // printed lines use.
        json.Field("detail", failed.failure.Text());
        json.EndObject();
    }
    json.EndArray();
    json.Key("unreadableMonths");
    json.BeginArray();
    for (const RunAccount::Month& month : account.unreadableMonths) {
        json.BeginObject();
        json.Field("month", FormatMonth(month.day.Year(), month.day.Month()));
        json.Field("path", Utf16ToUtf8(month.failure.path));
        json.Field("detail", month.failure.Text());
        json.EndObject();
    }
    json.EndArray();
    json.Key("attachmentsLeftOut");
    json.BeginArray();
    for (const auto& left : account.attachmentsLeftOut) WriteLeftOutJson(json, left.day, left.attachment);
    json.EndArray();
    // These day lines appear only in the JSON; the printed report has no counterpart for them.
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
