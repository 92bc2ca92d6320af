#pragma once

#include <cstdint>
#include <string>

#include "conversion/DiaryEntry.h"
#include "conversion/MessageSink.h"
#include "conversion/Settings.h"
#include "conversion/VariantDate.h"
#include "source/DayFile.h"

// Why a day with a source day file has no backup day file.
enum class DayFailure {
    Damaged,       // the source day file could not be read to its end
    WriteFailed,   // the backup day file could not be created or written
};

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

    // What happened to each day, for front ends that keep an account.
    virtual void OnDayConverted(const VariantDate& day, const CDiaryEntry& entry) {
        (void)day; (void)entry;
    }
    virtual void OnDayNotConverted(const VariantDate& day, DayFailure failure,
                                   const std::u16string& path, const std::string& reason) {
        (void)day; (void)failure; (void)path; (void)reason;
    }
    virtual void OnAttachmentLeftOut(const VariantDate& day, const AttachmentIssue& issue) {
        (void)day; (void)issue;
    }
};
