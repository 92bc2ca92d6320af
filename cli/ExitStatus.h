#pragma once

// Exit statuses of the command line, shared by convert, inspect and verify.
enum ExitStatus : int {
    kExitAllConverted = 0,  // convert: every day with a source day file was converted; inspect, verify: all well
    kExitSomeDaysLost = 1,  // days or attachments lost, damaged, missing or different (each is listed)
    kExitRefused = 2,       // nothing was done: usage, missing book, unusable folder, empty range
    kExitRunFailed = 3,     // convert: an error ended the run after writing had begun
};
