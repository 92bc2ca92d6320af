#pragma once

#include <exception>
#include <optional>
#include <string>

#include "conversion/RunObserver.h"
#include "diary/RunAccount.h"
#include "diary/Settings.h"
#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

// What the user asked for: the two folder texts, whole, as given, and the range.
struct RunRequest {
    std::u16string sourceFolder;
    std::u16string outputFolder;
    VariantDate firstDay;
    VariantDate lastDay;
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
    RunAccount account;  // every day of the range handled so far, and the backup record
    // The book file that was refused, and why (its message has been shown).
    std::optional<FileFailure> bookRefusal;
    // What stopped the run (CFileException, std::bad_alloc, ...), for the front
    // end to report as it reports any error of its own thread.
    std::exception_ptr error;
};

// The whole conversion, as the dialog's OK command does it: refusals, every
// day of the range with its messages, the backup record, the end message.
// Until the record is named, the output folder holds kUnfinishedMarkFileName;
// the record comes only once every day file is on the disk, so a run that
// stops, whatever stops it, never leaves a folder a restore takes as whole.
RunResult RunConversion(const RunRequest& request, RunObserver& observer);

// True when no file lies directly in the folder (or it cannot be searched);
// otherwise shows the in-use message (or, for a folder an unfinished run
// left, the message that says so) and returns false.
bool IsFolderEmpty(const std::u16string& folder, RunObserver& observer);
