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
    Refused,    // ended before anything was created or written
    Completed,  // every day of the range was handled and the end message shown
    Stopped,    // an error of the platform ended it midway (error holds it)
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

// The whole conversion, as the dialog's OK command does it: refusals, the
// backup record, every day of the range with its messages, the end message.
RunResult RunConversion(const RunRequest& request, RunObserver& observer);

// True when no file lies directly in the folder (or it cannot be searched);
// otherwise shows the in-use message and returns false.
bool IsFolderEmpty(const std::u16string& folder, RunObserver& observer);
