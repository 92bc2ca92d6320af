/*
 * Builds the closing message of an export from its result: first the counts, then a blank line and
 * the details behind them. Counts of zero are left out, except for the line of days and
 * attachments exported. All details are gathered before any is shown, so that the cut at maxLines
 * can say how many remain.
 */
#include "export/ExportAccountText.h"

#include <vector>

#include "diary/MessageText.h"
#include "diary/Messages.h"
#include "platform/Utf8.h"

namespace {

template <typename Integer>
std::u16string Number(Integer value) {
    return Utf8ToUtf16(std::to_string(value));
}

// A count line, shown only when there is something to count.
void CountLine(std::u16string& text, const char16_t* message, std::size_t count) {
    // Begins with the line break instead of ending with one, so a line left out leaves no gap.
    if (count != 0) text += u"\n" + FillMessage(message, {Number(count)});
}

}  // namespace

std::u16string ExportAccountText(const ExportResult& result, std::size_t maxLines) {
    const RunAccount& account = result.account;
    const ExportNotes& notes = result.notes;
    std::u16string text = kMsgExportFinished;
    const auto line = [&text](const std::u16string& added) { text += u"\n" + added; };
    line(FillMessage(kMsgExportDays, {Number(account.daysConverted), Number(account.attachments)}));
    CountLine(text, kMsgExportDaysFailed, account.failedDays.size());
    CountLine(text, kMsgExportMonthsFailed, account.unreadableMonths.size());
    if (!account.attachmentsLeftOut.empty()) {
        // Split into files that were missing and files that were lost: 5 left out with 2 lost
        // fills in 5, 3 and 2.
        const std::int64_t all = static_cast<std::int64_t>(account.attachmentsLeftOut.size());
        const std::int64_t lost = account.LostAttachments();
        line(FillMessage(kMsgExportAttachmentsLeftOut, {Number(all), Number(all - lost), Number(lost)}));
    }
    CountLine(text, kMsgExportNamesChanged, notes.namesChanged.size());
    CountLine(text, kMsgExportNamedOnly, notes.namedOnly.size());

    // The order here decides what survives the cut: unreadable days and months come before
    // attachments, and mere renames and files only named come last.
    std::vector<std::u16string> details;
    for (const DayAccount& failed : account.failedDays)
        details.push_back(FillMessage(kMsgDayUnreadableLine, {PickerDateText(failed.day), failed.failure.path}));
    for (const RunAccount::Month& month : account.unreadableMonths)
        details.push_back(FillMessage(kMsgMonthUnreadableLine, {PickerDateText(month.day), month.failure.path}));
    for (const RunAccount::Attachment& left : account.attachmentsLeftOut) {
        const AttachmentAccount& attachment = left.attachment;
        // A lost file is shown by the path that failed, a missing one by its attachment name.
        details.push_back(IsAttachmentLost(attachment.outcome)
                              ? FillMessage(kMsgExportLostLine, {PickerDateText(left.day), attachment.failure.path})
                              : FillMessage(kMsgExportMissingLine, {PickerDateText(left.day), attachment.name}));
    }
    for (const NameChange& change : notes.namesChanged)
        details.push_back(
            FillMessage(kMsgExportRenamedLine, {PickerDateText(change.day), change.original, change.saved}));
    for (const NamedOnly& named : notes.namedOnly)
        details.push_back(FillMessage(kMsgExportNamedOnlyLine, {PickerDateText(named.day), named.name}));
    if (details.empty()) return text;
    text += u"\n";
    for (std::size_t i = 0; i < details.size() && i < maxLines; ++i) line(details[i]);
    // With 13 details and maxLines 10, ten are shown and this line counts the other 3; with
    // maxLines 0 it counts them all.
    if (details.size() > maxLines) line(FillMessage(kMsgMoreLines, {Number(details.size() - maxLines)}));
    return text;
}
