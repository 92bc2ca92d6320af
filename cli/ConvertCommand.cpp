/*
 * Runs a conversion and reports how it ended. RunConversion does the work under an observer that
 * is given the stop signals; its result is then turned into an exit status, an error line on
 * messages and a summary, either one JSON object or text. A refusal ends the command before any
 * summary is written.
 */
#include "cli/ConvertCommand.h"

#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "cli/LineFitting.h"
#include "cli/StopSignals.h"
#include "cli/TerminalObserver.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "conversion/RunConversion.h"
#include "diary/DayFormat.h"
#include "platform/EscapedError.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

int RunConvertCommand(const ConvertOptions& options, std::FILE* messages, std::ostream& summary, bool showProgress) {
    // Ctrl-C, SIGTERM and SIGHUP stop the run after the day in hand, so that what it wrote is whole.
    CStopSignals stopSignals;
    // The observer is given a pointer to stopSignals, which is declared first and so outlives it.
    TerminalObserver observer(messages, showProgress, &stopSignals);
    const RunResult result = RunConversion(
        {options.sourceFolder, options.outputFolder, options.from, options.to, options.settings}, observer);
    // Progress and refusals share messages, so the observer is finished before anything else is
    // written there.
    observer.Finish();
    if (result.refusal) {
        SayRefusal(messages, *result.refusal);
        return kExitRefused;
    }
    const VariantDate& from = result.range.firstDay;
    const VariantDate& to = result.range.lastDay;
    const std::string failureText = EscapedErrorText(result.error);
    const RunAccount& account = result.account;
    const bool interrupted = result.outcome == RunOutcome::Interrupted;
    // An interruption outranks an error and lost days: the signal alone then decides the status.
    const int status = interrupted ? ExitStatusForSignal(stopSignals.Received())
                                   : ExitStatusOf(account, !failureText.empty());
    if (!failureText.empty()) {
        WriteText(messages, RunErrorText(result.error) + "\n");
        std::fflush(messages);
    }
    if (options.json) {
        JsonWriter json(summary);
        json.BeginObject();
        // The last three members of the header stay null, so this JSON has no sourceKind and no
        // format.
        WriteSummaryHeaderJson(json, {"convert", options.sourceFolder, options.outputFolder, from, to});
        WriteCompletionJson(json, failureText, interrupted);
        json.Field("daysConverted", account.daysConverted);
        WriteAccountJson(json, account, "daysNotConverted");
        json.Field("backupRecordWritten", account.backupRecordWritten);
        json.Field("ok", status == kExitAllConverted);
        json.EndObject();
        return status;
    }
    if (!failureText.empty()) summary << Texts().conversionStopped << "\n";
    if (interrupted) {
        // A run stopped before any day has a line in the account names the first day of the range.
        const VariantDate lastHandled = account.dayLines.empty() ? from : account.dayLines.back().day;
        summary << FitLines(
                       Fill(Texts().conversionInterrupted, {SignalName(stopSignals.Received()), FormatDay(lastHandled),
                                                            DayCount(account.daysConverted)}),
                       kConsoleLineWidth)
                << "\n";
    }
    PrintSummary(summary, account);
    return status;
}
