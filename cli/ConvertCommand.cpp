#include "cli/ConvertCommand.h"

#include <new>

#include "cli/MonthFolders.h"
#include "cli/TerminalHost.h"
#include "conversion/RunConversion.h"
#include "platform/FileException.h"
#include "platform/Utf8.h"

int RunConvertCommand(const ConvertOptions& options, std::FILE* messages, std::ostream& summary, bool showProgress) {
    VariantDate from;
    VariantDate to;
    if (!options.from || !options.to) {
        const auto months = FindMonthRange(options.sourceFolder);
        if (!months) {
            std::fprintf(messages,
                         "pelorin: no month folder (YYYYMM) in %s to take the range from; give --from and --to\n",
                         Utf16ToUtf8(options.sourceFolder).c_str());
            return kExitRefused;
        }
        from = months->firstDay;
        to = months->lastDay;
    }
    if (options.from) from = *options.from;
    if (options.to) to = *options.to;
    if (to.IsBefore(from)) {
        std::fprintf(messages, "pelorin: the first day %s is after the last day %s\n", FormatDay(from).c_str(),
                     FormatDay(to).c_str());
        return kExitRefused;
    }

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
    if (!failureText.empty()) {
        std::fprintf(messages, "%s\n", failureText.c_str());
        std::fflush(messages);
        summary << "The conversion stopped before its end; the output folder is incomplete.\n";
        PrintSummary(summary, host.Account());
        return kExitRunFailed;
    }
    PrintSummary(summary, host.Account());
    return host.Account().failedDays.empty() ? kExitAllConverted : kExitSomeDaysLost;
}
