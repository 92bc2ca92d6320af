#pragma once

#include <exception>
#include <optional>
#include <string>

#include "conversion/DiaryDays.h"
#include "conversion/RunObserver.h"
#include "diary/RunAccount.h"
#include "diary/RunRefusal.h"
#include "diary/Settings.h"
#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

// What the user asked for: the two folder texts, whole, as given, and the
// range; an end left open (nullopt) is the diary's own (ResolveDiaryRange).
struct RunRequest {
    std::u16string sourceFolder;
    std::u16string outputFolder;
    std::optional<VariantDate> firstDay;
    std::optional<VariantDate> lastDay;
    ConversionSettings settings;
};

enum class RunOutcome {
    Refused,           // ended before anything was created or written
    Completed,         // every day of the range was handled and the end message shown
    Stopped,           // an error of the platform ended it midway (error holds it)
    Interrupted,       // the observer asked it to stop; it ended after the day in hand
    NothingConverted,  // no day of the range could be converted: nothing was left in the output folder
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Refused;
    // Refused: why, for the front end to word. Nothing has been shown of it.
    std::optional<RunRefusal> refusal;
    DayRange range;      // the days the run works on, once they are known
    RunAccount account;  // every day of the range handled so far, and the backup record
    // What stopped the run (CFileException, std::bad_alloc, ...), for the front
    // end to report as it reports any error of its own thread.
    std::exception_ptr error;
};

// The whole conversion, as the dialog's OK command does it: the refusals, in
// the order the dialog has always made them, nothing created before the last;
// every day of the range with its messages, the backup record, the end message.
// Until the record is named, the output folder holds kUnfinishedMarkFileName;
// the record comes only once every day file is on the disk, so a run that
// stops, whatever stops it, never leaves a folder a restore takes as whole.
RunResult RunConversion(const RunRequest& request, RunObserver& observer);
