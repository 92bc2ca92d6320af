#include "cli/RunAccount.h"

#include "cli/CommandLine.h"
#include "platform/Utf8.h"

void RunAccount::RecordConverted(const CDiaryEntry& entry) {
    ++daysConverted;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (entry.m_strAttachName[slot].empty()) continue;
        ++attachments;
        attachmentBytes += entry.m_abAttachData[slot].size();
    }
}

namespace {

const char* ProblemText(AttachmentProblem problem) {
    switch (problem) {
    case AttachmentProblem::NotFound: return "file not found or cannot be opened";
    case AttachmentProblem::UnsafeName: return "name would reach outside the month folder; not opened";
    case AttachmentProblem::TooLarge: return "2 GiB or larger; the backup format cannot hold it";
    }
    return "left out";
}

}  // namespace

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
                << Utf16ToUtf8(left.issue.name) << "\": " << ProblemText(left.issue.problem) << "\n";
        }
    }
}
