#pragma once

#include <string>

#include "conversion/MessageSink.h"
#include "conversion/VariantDate.h"

inline constexpr char16_t kBackupRecordFileName[] = u"dnbackup.txt";

// The three lines, each ending with "\n", for a record made at the given time.
std::u16string BackupRecordText(const VariantDate& madeAt);

// Writes "dnbackup.txt" into the output folder with the current local time.
// When the file cannot be created, shows the message and returns; a failure
// while writing escapes as CFileException. Always returns true.
bool WriteBackupRecord(const std::u16string& outputFolder, MessageSink& sink);
bool WriteBackupRecord(const std::u16string& outputFolder, MessageSink& sink, const VariantDate& madeAt);
