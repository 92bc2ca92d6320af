#include "cli/ConvertCommand.h"

#include <new>

#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/MonthFolders.h"
#include "cli/TerminalHost.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "conversion/RunConversion.h"
#include "platform/FileException.h"
#include "platform/JsonWriter.h"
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
    const char* failure = nullptr;
    std::string failureText;
    try {
        if (RunConversion(host) == RunOutcome::Refused) return kExitRefused;
    } catch (const CFileException& error) {
        failureText = Utf16ToUtf8(error.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        failure = "Out of memory.";
    } catch (const std::exception&) {
        failure = "Internal application error.";
    }
    if (failure != nullptr) failureText = failure;
    const RunAccount& account = host.Account();
    const int status = !failureText.empty() ? kExitRunFailed
                       : account.AllWell()  ? kExitAllConverted
                                            : kExitSomeDaysLost;
    if (!failureText.empty()) {
        WriteText(messages, failureText + "\n");
        std::fflush(messages);
    }
    if (options.json) {
        JsonWriter json(summary);
        json.BeginObject();
        json.Field("command", "convert");
        json.Field("source", Utf16ToUtf8(options.sourceFolder));
        json.Field("output", Utf16ToUtf8(options.outputFolder));
        json.Field("from", FormatDay(from));
        json.Field("to", FormatDay(to));
        json.Field("completed", failureText.empty());
        json.Key("error");
        if (failureText.empty())
            json.Null();
        else
            json.String(failureText);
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
