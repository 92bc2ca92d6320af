#include "cli/ExportCommand.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "backup/BackupRecord.h"
#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "cli/LineFitting.h"
#include "cli/StopSignals.h"
#include "cli/TerminalObserver.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "export/BackupFolderSource.h"
#include "export/ExportOutputFolder.h"
#include "export/ExportRun.h"
#include "export/ExportSource.h"
#include "export/OldDiarySource.h"
#include "platform/EscapedError.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

struct ExportStart {
    std::unique_ptr<ExportSource> source;
    VariantDate from;
    VariantDate to;
};

bool Refuse(std::FILE* messages, const std::string& why) {
    WriteText(messages, "pelorin: " + why + "\n");
    return false;
}

// An old diary with the range from its month folders, as convert takes them.
std::optional<ExportStart> OpenOldDiary(const CommandOptions& options, std::FILE* messages) {
    CSourceFolder sourceFolder(options.sourceFolder);
    const auto reading = StartReadingCommand(options, sourceFolder, messages);
    if (!reading) return std::nullopt;
    return ExportStart {std::make_unique<OldDiarySource>(options.sourceFolder, reading->diaryKey),
                        reading->range.firstDay, reading->range.lastDay};
}

// A backup with the range from its day files, where the options leave it open.
std::optional<ExportStart> OpenBackup(const CommandOptions& options, std::FILE* messages) {
    auto backup = std::make_unique<BackupFolderSource>(options.sourceFolder, options.settings.backupKey);
    const auto span = backup->DayFileSpan();
    if ((!options.from || !options.to) && !span) {
        Refuse(messages, Fill(Texts().noBackupDayFile, {Utf16ToUtf8(options.sourceFolder)}));
        return std::nullopt;
    }
    ExportStart start {std::move(backup), options.from ? *options.from : span->first,
                       options.to ? *options.to : span->last};
    if (start.to.IsBefore(start.from)) {
        Refuse(messages, Fill(Texts().firstAfterLast, {FormatDay(start.from), FormatDay(start.to)}));
        return std::nullopt;
    }
    return start;
}

// The source of the kind that wins the folder, with its range; nullopt, the reason said, when there is none.
std::optional<ExportStart> OpenSource(const CommandOptions& options, std::FILE* messages) {
    switch (ChooseExportSource(options.sourceFolder)) {
    case ExportSourceKind::OldDiary: return OpenOldDiary(options, messages);
    case ExportSourceKind::Backup: return OpenBackup(options, messages);
    case ExportSourceKind::None: break;
    }
    // A stopped conversion's folder looks like a backup to a person, but is none.
    const char* why = IsUnfinishedOutput(options.sourceFolder) ? Texts().unfinishedExportSource
                                                               : Texts().noExportSource;
    Refuse(messages, Fill(why, {Utf16ToUtf8(options.sourceFolder)}));
    return std::nullopt;
}

// The output folder as export takes it: new (made now) or empty.
bool PrepareOutput(const std::u16string& output, std::FILE* messages) {
    const auto refusal = PrepareExportOutput(output);
    if (!refusal) return true;
    const CommandTexts& texts = Texts();
    const char* why = texts.outputNotEmpty;
    switch (*refusal) {
    case ExportOutputRefusal::NotCreated: why = texts.outputNotCreated; break;
    case ExportOutputRefusal::NotAFolder: why = texts.notAFolder; break;
    case ExportOutputRefusal::NotListed: why = texts.outputNotListed; break;
    case ExportOutputRefusal::NotEmpty: break;
    }
    return Refuse(messages, Fill(why, {Utf16ToUtf8(output)}));
}

const char* SourceKindText(ExportSourceKind kind) {
    return kind == ExportSourceKind::Backup ? Texts().backupFolder : Texts().oldDiary;
}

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
    const VariantDate lastHandled = account.dayLines.empty() ? from : account.dayLines.back().day;
    const std::string left = result.notRemoved.empty() ? texts.exportRemoved
                                                       : Fill(texts.exportNotRemoved, {Utf16ToUtf8(result.notRemoved)});
    out << FitLines(Fill(texts.exportInterrupted,
                         {SignalName(signal), FormatDay(lastHandled), DayCount(account.daysConverted), left}),
                    kConsoleLineWidth)
        << "\n";
}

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
        json.Field("reason", named.reason == NamedOnly::Reason::NoKind ? "noKind" : "notConverted");
        json.EndObject();
    }
    json.EndArray();
    json.Field("ok", ok);
    json.EndObject();
}

}  // namespace

int RunExportCommand(const CommandOptions& options, std::FILE* messages, std::ostream& summary, bool showProgress) {
    const auto format = ParseExportFormat(options.format);
    if (!format) {
        Refuse(messages, Texts().exportNeedsFormat);
        return kExitRefused;
    }
    auto start = OpenSource(options, messages);
    if (!start) return kExitRefused;
    if (!PrepareOutput(options.outputFolder, messages)) return kExitRefused;
    const ExportSourceKind kind = start->source->Kind();
    const SummaryHeader header {"export",  options.sourceFolder,      options.outputFolder, start->from,
                                start->to, ExportSourceKindKey(kind), SourceKindText(kind), ExportFormatKey(*format)};

    // Ctrl-C, SIGTERM and SIGHUP stop the export after the day in hand, and it removes what it wrote.
    CStopSignals stopSignals;
    TerminalObserver observer(messages, showProgress, &stopSignals);
    ExportResult result;
    std::string failureText;
    try {
        ExportInto(*format, options.outputFolder, *start->source, start->from, start->to, result, &observer,
                   static_cast<std::size_t>(std::max(options.settings.readAheadDays, 0)));
    } catch (...) {
        failureText = EscapedErrorText(std::current_exception());
    }
    observer.Finish();
    const int status = result.interrupted ? ExitStatusForSignal(stopSignals.Received())
                                          : ExitStatusOf(result.account, !failureText.empty());
    if (!failureText.empty()) {
        WriteText(messages, failureText + "\n");
        std::fflush(messages);
    }
    if (options.json) {
        WriteExportJson(summary, header, result, failureText, status == kExitAllConverted);
        return status;
    }
    if (!failureText.empty()) summary << Texts().exportStopped << "\n";
    if (result.interrupted) PrintInterruption(summary, result, start->from, stopSignals.Received());
    PrintExportSummary(summary, header, result);
    return status;
}
