/*
 * Writes the parts that the commands' summaries share, once as JSON members and once as labelled
 * text, leaving out what the header does not hold.
 */
#include "cli/CommandSummary.h"

#include "cli/CommandLine.h"
#include "cli/Texts.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

void WriteSummaryHeaderJson(JsonWriter& json, const SummaryHeader& header) {
    json.Field("command", header.command);
    json.Field("source", Utf16ToUtf8(header.source));
    // A null pointer or an empty optional drops the member altogether, so a reader of the JSON
    // must expect it to be absent, not null.
    if (header.sourceKindKey) json.Field("sourceKind", header.sourceKindKey);
    if (header.output) json.Field("output", Utf16ToUtf8(*header.output));
    if (header.format) json.Field("format", header.format);
    json.Field("from", FormatDay(header.from));
    json.Field("to", FormatDay(header.to));
}

void PrintSummaryHeader(std::ostream& out, const SummaryHeader& header, int column, bool withFolders,
                        std::optional<std::int64_t> daysInRange) {
    const CommandTexts& texts = Texts();
    if (withFolders) {
        const std::string source = Utf16ToUtf8(header.source);
        // A source without a kind is printed bare; with one, both go through the sourceOfKind
        // pattern.
        out << Label(texts.source, column)
            << (header.sourceKindText ? Fill(texts.sourceOfKind, {source, header.sourceKindText}) : source) << "\n";
        if (header.output) out << Label(texts.output, column) << Utf16ToUtf8(*header.output) << "\n";
        if (header.format) out << Label(texts.format, column) << header.format << "\n";
    }
    const std::string from = FormatDay(header.from);
    const std::string to = FormatDay(header.to);
    out << Label(texts.range, column)
        << (daysInRange ? Fill(texts.rangeValue, {from, to, DayCount(*daysInRange)}) : Fill(texts.dayToDay, {from, to}))
        << "\n";
}

void WriteCompletionJson(JsonWriter& json, const std::string& error, bool interrupted) {
    // A run stopped by a signal with no error gives completed false, interrupted true and error
    // null; completed is true only when both causes are absent.
    json.Field("completed", error.empty() && !interrupted);
    json.Field("interrupted", interrupted);
    json.Key("error");
    if (error.empty())
        json.Null();
    else
        json.String(error);
}
