/*
 * Runs an export and reports how it ended. The format is parsed first, then RunExport works under
 * an observer that is given the stop signals; a bad format or a refusal returns early with words
 * on messages and no summary. Otherwise one SummaryHeader and one exit status are made from the
 * result and serve both forms of the summary, JSON or text. An error is also worded on messages,
 * whichever form is chosen.
 */
#include "cli/ExportCommand.h"

#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "cli/LineFitting.h"
#include "cli/StopSignals.h"
#include "cli/TerminalObserver.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "export/RunExport.h"
#include "platform/EscapedError.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

const char* SourceKindText(ExportSourceKind kind) {
    return kind == ExportSourceKind::Backup ? Texts().backupFolder : Texts().oldDiary;
}

// Prints the counts first and the lists after them, so that the labelled column stays together at
// the top. The changed names are counted even at zero; namedOnly gets its line only when the list
// has entries.
void PrintExportSummary(std::ostream& out, const SummaryHeader& header, const ExportResult& result) {
    const CommandTexts& texts = Texts();
    const int column = texts.accountColumn;
    const RunAccount& account = result.account;
    PrintSummaryHeader(out, header, column, true);
    PrintAccountCounts(out, account, {texts.daysExported, texts.daysNotExported, texts.exportLeftOutValue});
    out << Label(texts.namesChanged, column) << result.notes.namesChanged.size() << "\n";
    if (!result.notes.namedOnly.empty())
        out << Label(texts.namedOnly, column)
            << Fill(texts.namedOnlyValue, {std::to_string(result.notes.namedOnly.size())}) << "\n";
    PrintAccountLines(out, account);
    for (const NameChange& change : result.notes.namesChanged) {
        out << "  " << FormatDay(change.day) << "  "
            << Fill(texts.savedAs,
                    {std::to_string(change.slot), Utf16ToUtf8(change.original), Utf16ToUtf8(change.saved)})
            << "\n";
    }
    for (const NamedOnly& named : result.notes.namedOnly) {
        out << "  " << FormatDay(named.day) << "  "
            << Fill(texts.namedOnlyLine,
                    {std::to_string(named.slot), Utf16ToUtf8(named.name), NamedOnlyText(named.reason)})
            << "\n";
    }
}

// Where the export stopped, how far it had come, and that nothing of it is left (or what is).
void PrintInterruption(std::ostream& out, const ExportResult& result, const VariantDate& from, int signal) {
    const CommandTexts& texts = Texts();
    const RunAccount& account = result.account;
    // dayLines may be empty when the signal came early; the first day of the range then stands in.
    const VariantDate lastHandled = account.dayLines.empty() ? from : account.dayLines.back().day;
    // An empty notRemoved selects the sentence that the export was removed; otherwise its text is
    // put into the other one.
    const std::string left = result.notRemoved.empty() ? texts.exportRemoved
                                                       : Fill(texts.exportNotRemoved, {Utf16ToUtf8(result.notRemoved)});
    out << FitLines(Fill(texts.exportInterrupted,
                         {SignalName(signal), FormatDay(lastHandled), DayCount(account.daysConverted), left}),
                    kConsoleLineWidth)
        << "\n";
}

// The caller derives ok from the exit status, so the JSON and the process cannot disagree.
void WriteExportJson(std::ostream& out, const SummaryHeader& header, const ExportResult& result,
                     const std::string& failureText, bool ok) {
    const RunAccount& account = result.account;
    JsonWriter json(out);
    json.BeginObject();
    WriteSummaryHeaderJson(json, header);
    WriteCompletionJson(json, failureText, result.interrupted);
    json.Field("daysExported", account.daysConverted);
    WriteAccountJson(json, account, "daysNotExported");
    json.Key("namesChanged");
    // This array and the next are written even when empty, so a reader can count on both keys.
    json.BeginArray();
    for (const NameChange& change : result.notes.namesChanged) {
        json.BeginObject();
        json.Field("day", FormatDay(change.day));
        json.Field("slot", change.slot);
        json.Field("name", Utf16ToUtf8(change.original));
        json.Field("savedAs", Utf16ToUtf8(change.saved));
        json.EndObject();
    }
    json.EndArray();
    json.Key("namedOnly");
    json.BeginArray();
    for (const NamedOnly& named : result.notes.namedOnly) {
        json.BeginObject();
        json.Field("day", FormatDay(named.day));
        json.Field("slot", named.slot);
        json.Field("name", Utf16ToUtf8(named.name));
        // A fixed key, unlike the text summary, which takes its words from NamedOnlyText; every
        // reason but NoKind is written as notConverted.
        json.Field("reason", named.reason == NamedOnly::Reason::NoKind ? "noKind" : "notConverted");
        json.EndObject();
    }
    json.EndArray();
    json.Field("ok", ok);
    json.EndObject();
}

}  // namespace

int RunExportCommand(const CommandOptions& options, std::FILE* messages, std::ostream& summary, bool showProgress) {
    // Checked before the export starts, since format is dereferenced below without another test.
    const auto format = ParseExportFormat(options.format);
    if (!format) {
        WriteText(messages, "pelorin: " + std::string(Texts().exportNeedsFormat) + "\n");
        return kExitRefused;
    }
    // Ctrl-C, SIGTERM and SIGHUP stop the export after the day in hand, and it removes what it wrote.
    CStopSignals stopSignals;
    TerminalObserver observer(messages, showProgress, &stopSignals);
    const ExportRunResult run = RunExport(
        {options.sourceFolder, options.outputFolder, *format, options.from, options.to, options.settings}, observer);
    observer.Finish();
    if (run.refusal) {
        SayRefusal(messages, *run.refusal);
        return kExitRefused;
    }
    const ExportResult& result = run.exported;
    const VariantDate& from = run.range.firstDay;
    const ExportSourceKind kind = run.sourceKind;
    // The values follow the order in which SummaryHeader declares its members; the kind is given
    // twice, as a key for the JSON and as words for the text.
    const SummaryHeader header {
        "export",          options.sourceFolder,      options.outputFolder, from,
        run.range.lastDay, ExportSourceKindKey(kind), SourceKindText(kind), ExportFormatKey(*format)};
    const std::string failureText = EscapedErrorText(run.error);
    // The signal decides the status even when an error also came or days were lost; ExitStatusOf
    // is only asked about a run that was not interrupted.
    const int status = result.interrupted ? ExitStatusForSignal(stopSignals.Received())
                                          : ExitStatusOf(result.account, !failureText.empty());
    if (!failureText.empty()) {
        WriteText(messages, RunErrorText(run.error) + "\n");
        std::fflush(messages);
    }
    if (options.json) {
        WriteExportJson(summary, header, result, failureText, status == kExitAllConverted);
        return status;
    }
    if (!failureText.empty()) summary << Texts().exportStopped << "\n";
    // An error and an interruption are tested independently, so both sentences can appear ahead of
    // the counts.
    if (result.interrupted) PrintInterruption(summary, result, from, stopSignals.Received());
    PrintExportSummary(summary, header, result);
    return status;
}
