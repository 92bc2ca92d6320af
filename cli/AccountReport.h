#pragma once

#include <ostream>

#include "diary/RunAccount.h"

class JsonWriter;

// The account of a run in the language spoken (cli/Texts.h), one line per day
// or file that did not come over.
void PrintSummary(std::ostream& out, const RunAccount& account);
// The counts that convert and export both show: days in range, days done and
// not, attachments, months not read, attachments left out; labels word the
// command's own.
struct AccountLabels {
    const char* done;
    const char* notDone;
    const char* leftOut;  // the value of "Attachments left out": %1 all, %2 missing, %3 lost
};
void PrintAccountCounts(std::ostream& out, const RunAccount& account, const AccountLabels& labels);
// The lines of the days, months, attachments and record that did not come over.
void PrintAccountLines(std::ostream& out, const RunAccount& account);

// The account's members of a command's JSON object (the caller opens and
// closes it); failedDaysKey names the array of days that did not come over.
void WriteAccountJson(JsonWriter& json, const RunAccount& account, const char* failedDaysKey);
// One attachment left out, as an element of a JSON array.
void WriteLeftOutJson(JsonWriter& json, const VariantDate& day, const AttachmentAccount& attachment);

// "slot 3 "photo.jpg"", for a line of a report.
std::string SlotText(int slot, const std::u16string& name);
