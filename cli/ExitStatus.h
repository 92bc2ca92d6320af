#pragma once

#include "diary/RunAccount.h"

// Exit statuses of the command line, shared by convert, inspect, verify and export.
enum ExitStatus : int {
    kExitAllConverted = 0,  // convert: every day with a source day file was converted; inspect, verify: all well
    kExitSomeDaysLost = 1,  // days or attachments lost, damaged, missing or different (each is listed)
    kExitRefused = 2,       // nothing was done: usage, missing book, unusable folder, empty range
    kExitRunFailed = 3,     // convert, export: an error ended the run after writing had begun
};

// The status of a command that went through its days: stopped by an error
// that escaped it, all well, or with something lost or different.
inline ExitStatus ExitStatusOf(bool allWell, bool stopped = false) {
    return stopped ? kExitRunFailed : allWell ? kExitAllConverted : kExitSomeDaysLost;
}
inline ExitStatus ExitStatusOf(const RunAccount& account, bool stopped = false) {
    return ExitStatusOf(account.AllWell(), stopped);
}
