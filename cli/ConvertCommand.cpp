#include "cli/ConvertCommand.h"

#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "cli/JsonWriter.h"
#include "cli/MonthFolders.h"
#include "cli/TerminalHost.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "conversion/RunConversion.h"
#include "platform/EscapedError.h"
#include "platform/Utf8.h"

int RunConvertCommand(const ConvertOptions& options, std::FILE* messages, std::ostream& summary, bool showProgress) {
    if (!FindBookForCommand(CSourceFolder(options.sourceFolder), messages)) return kExitRefused;
    std::string refusal;
    const auto range = ResolveDayRange(options, refusal);
    if (!range) {
        WriteText(messages, "pelorin: " + refusal + "\n");
        return kExitRefused;
    }
    const VariantDate from = range->firstDay;
    const VariantDate to = range->lastDay;

    TerminalHost host(options, from, to, messages, showProgress);
    std::string failureText;
    try {
        if (RunConversion(host) == RunOutcome::Refused) return kExitRefused;
    } catch (...) {
        failureText = Utf16ToUtf8(DescribeEscapedError().text);
    }
    const RunAccount& account = host.Account();
    const int status = ExitStatusOf(account, !failureText.empty());
    if (!failureText.empty()) {
        WriteText(messages, failureText + "\n");
        std::fflush(messages);
    }
    if (options.json) {
        JsonWriter json(summary);
        json.BeginObject();
        WriteSummaryHeaderJson(json, {"convert", options.sourceFolder, options.outputFolder, from, to});
        WriteCompletionJson(json, failureText);
        json.Field("daysConverted", account.daysConverted);
        WriteAccountJson(json, account, "daysNotConverted");
        json.Field("backupRecordWritten", !account.backupRecordFailure);
        json.Field("ok", status == kExitAllConverted);
        json.EndObject();
        return status;
    }
    if (!failureText.empty()) summary << Texts().conversionStopped << "\n";
    PrintSummary(summary, account);
    return status;
}
