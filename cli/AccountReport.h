#pragma once

#include <ostream>

#include "diary/RunAccount.h"

class JsonWriter;

// The account of a run in plain English, one line per day or file that did not
// come over.
void PrintSummary(std::ostream& out, const RunAccount& account);
// The lines of the days, months, attachments and record that did not come over.
void PrintAccountLines(std::ostream& out, const RunAccount& account);

// The account's members of a command's JSON object (the caller opens and
// closes it); failedDaysKey names the array of days that did not come over.
void WriteAccountJson(JsonWriter& json, const RunAccount& account, const char* failedDaysKey);
// One attachment left out, as an element of a JSON array.
void WriteLeftOutJson(JsonWriter& json, const VariantDate& day, const AttachmentAccount& attachment);

// "YYYY-MM" of a day.
std::string FormatMonth(const VariantDate& day);
// What a day's outcome means, for a line of a report.
const char* DayOutcomeText(DayOutcome outcome);
