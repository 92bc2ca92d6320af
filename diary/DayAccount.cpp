#include <utility>

#include "diary/DayAccount.h"

bool IsAttachmentLost(AttachmentOutcome outcome) {
    return outcome != AttachmentOutcome::Attached && outcome != AttachmentOutcome::Missing;
}

bool IsFoundAnotherWay(const AttachmentAccount& attachment) {
    return attachment.foundForm != NameForm::Exact && attachment.foundForm != NameForm::LetterCase;
}

const char* DayOutcomeKey(DayOutcome outcome) {
    switch (outcome) {
    case DayOutcome::Converted: return "converted";
    case DayOutcome::NoDayFile: return "noDayFile";
    case DayOutcome::Unreadable: return "unreadable";
    case DayOutcome::Damaged: return "damaged";
    case DayOutcome::NotWritten: return "writeFailed";
    case DayOutcome::MonthUnreadable: return "monthUnreadable";
    }
    return "unknown";
}

const char* AttachmentOutcomeKey(AttachmentOutcome outcome) {
    switch (outcome) {
    case AttachmentOutcome::Attached: return "attached";
    case AttachmentOutcome::Missing: return "missing";
    case AttachmentOutcome::Unreadable: return "unreadable";
    case AttachmentOutcome::NameRefused: return "refused";
    case AttachmentOutcome::TooLarge: return "tooLarge";
    case AttachmentOutcome::LinkOutside: return "linkOutside";
    case AttachmentOutcome::Changed: return "changed";
    }
    return "missing";
}

void MarkAttachmentLost(DayAccount& account, int slot, AttachmentOutcome outcome, FileFailure failure) {
    for (AttachmentAccount& attachment : account.attachments) {
        if (attachment.slot != slot) continue;
        attachment.outcome = outcome;
        attachment.size = 0;
        attachment.failure = std::move(failure);
        return;
    }
}

const char* LookalikeKey(LookalikeName::Kind kind) {
    switch (kind) {
    case LookalikeName::Kind::MonthFolder: return "monthFolder";
    case LookalikeName::Kind::MonthFile: return "monthFile";
    case LookalikeName::Kind::DayFile: break;
    }
    return "dayFile";
}
