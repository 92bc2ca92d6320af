#pragma once

#include <cstdint>
#include <string>

#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/MessageSink.h"
#include "diary/Settings.h"
#include "diary/VariantDate.h"

// The front end of a conversion run: the dialog, the terminal, or a test.
class RunHost : public MessageSink {
public:
    // The two folder texts, whole, as the user gave them.
    virtual std::u16string SourceFolderText() = 0;
    virtual std::u16string OutputFolderText() = 0;
    // The picker dates: set target's value and status.
    virtual void ReadStartDate(VariantDate& target) = 0;
    virtual void ReadEndDate(VariantDate& target) = 0;

    virtual void SetProgressRange(std::int32_t low, std::int32_t high) = 0;
    virtual void SetProgressStep(std::int32_t step) = 0;
    virtual void StepProgress() = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Ends the front end with the OK result after a completed run.
    virtual void EndWithOk() = 0;

    virtual ConversionSettings Settings() const { return {}; }

    // What became of each day of the range, as it ends, for front ends that
    // keep an account (the messages have been shown already); entry holds what
    // was read of the day.
    virtual void OnDayAccounted(const DayAccount& day, const CDiaryEntry& entry) {
        (void)day;
        (void)entry;
    }
    // The backup record could not be created (its message has been shown).
    virtual void OnBackupRecordNotWritten(const FileFailure& failure) { (void)failure; }
    // The book file was refused (its message has been shown): which file and why.
    virtual void OnBookRefused(const FileFailure& failure) { (void)failure; }
};
