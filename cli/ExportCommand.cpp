#include "cli/ExportCommand.h"

#include <memory>
#include <new>
#include <optional>

#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalHost.h"
#include "cli/TextOutput.h"
#include "export/ExportRun.h"
#include "export/ExportSource.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

struct ExportStart {
    std::unique_ptr<CExportSource> source;
    VariantDate from;
    VariantDate to;
};

bool Refuse(std::FILE* messages, const std::string& why) {
    WriteText(messages, "pelorin: " + why + "\n");
    return false;
}

// The source of either kind with its range; nullopt, the reason said, when there is none.
std::optional<ExportStart> OpenSource(const CommandOptions& options, std::FILE* messages) {
    const std::string folder = Utf16ToUtf8(options.sourceFolder);
    ExportStart start;
    switch (DetectExportSource(options.sourceFolder)) {
    case ExportSourceKind::None:
        Refuse(messages, folder +
                             " is neither an old diary (no Rovanel.dat) nor a backup folder (no dnbackup.txt and "
                             "Diary1)");
        return std::nullopt;
    case ExportSourceKind::OldDiary: {
        CSourceFolder sourceFolder(options.sourceFolder);
        const auto reading = StartReadingCommand(options, sourceFolder, messages);
        if (!reading) return std::nullopt;
        start.source = CExportSource::ForOldDiary(options.sourceFolder, reading->diaryKey);
        start.from = reading->range.firstDay;
        start.to = reading->range.lastDay;
        return start;
    }
    case ExportSourceKind::Backup: break;
    }
    start.source = CExportSource::ForBackup(options.sourceFolder, options.settings.backupKey);
    const auto span = start.source->DayFileSpan();
    if ((!options.from || !options.to) && !span) {
        Refuse(messages, "no backup day file (Diary1/YYYYMMDD.dat) in " + folder +
                             " to take the range from; give --from and --to");
        return std::nullopt;
    }
    start.from = options.from ? *options.from : span->first;
    start.to = options.to ? *options.to : span->last;
    if (start.to.IsBefore(start.from)) {
        Refuse(messages, "the first day " + FormatDay(start.from) + " is after the last day " + FormatDay(start.to));
        return std::nullopt;
    }
    return start;
}

// The output folder as export takes it: new (made now) or empty.
bool PrepareOutput(const std::u16string& output, std::FILE* messages) {
    const std::string folder = Utf16ToUtf8(output);
    if (!PathExists(output)) {
        if (CreateFolder(output)) return true;
        return Refuse(messages, "the output folder " + folder + " cannot be created");
    }
    if (!IsExistingFolder(output)) return Refuse(messages, folder + " is not a folder");
    CFolderSearch search;
    if (!search.Start(output)) return Refuse(messages, "the output folder " + folder + " cannot be listed");
    FolderEntry entry;
    while (search.Next(entry)) {
        if (entry.name != u"." && entry.name != u"..")
            return Refuse(messages, "the output folder " + folder +
                                        " is not empty; export writes only into a new or "
                                        "empty folder");
    }
    return true;
}

// The terminal's progress bar, as convert draws it.
class TerminalProgress : public ExportProgress {
public:
    explicit TerminalProgress(TerminalHost& host) : m_host(host) {}
    void Start(std::int64_t days) override {
        m_host.SetProgressRange(0, static_cast<std::int32_t>(std::min<std::int64_t>(days, INT32_MAX)));
        m_host.SetProgressStep(1);
    }
    void Step() override { m_host.StepProgress(); }
    void Finish() override { m_host.EndWaitCursor(); }

private:
    TerminalHost& m_host;
};

const char* NamedOnlyText(NamedOnly::Reason reason) {
    return reason == NamedOnly::Reason::NoKind ? "no photo, video, audio or PDF"
                                               : "a BMP picture that could not be turned into PNG";
}

void PrintExportSummary(std::ostream& out, const CommandOptions& options, ExportFormat format, ExportSourceKind kind,
                        const ExportStart& start, const ExportResult& result) {
    const RunAccount& account = result.account;
    const std::int64_t lost = account.LostAttachments();
    const std::int64_t missing = static_cast<std::int64_t>(account.attachmentsLeftOut.size()) - lost;
    out << "Source:             " << Utf16ToUtf8(options.sourceFolder) << " (" << ExportSourceKindText(kind) << ")\n";
    out << "Output:             " << Utf16ToUtf8(options.outputFolder) << "\n";
    out << "Format:             " << ExportFormatKey(format) << "\n";
    out << "Range:              " << FormatDay(start.from) << " to " << FormatDay(start.to) << "\n";
    out << "Days in range:      " << account.daysInRange << "\n";
    out << "Days exported:      " << account.daysConverted << "\n";
    out << "Attachments:        " << account.attachments << " (" << account.attachmentBytes << " bytes)\n";
    out << "Days not exported:  " << account.failedDays.size() << "\n";
    if (!account.unreadableMonths.empty()) out << "Months not read:    " << account.unreadableMonths.size() << "\n";
    if (!account.attachmentsLeftOut.empty())
        out << "Attachments left out: " << account.attachmentsLeftOut.size() << " (" << missing
            << " missing from the diary itself, " << lost << " that exist but could not be exported)\n";
    out << "Names changed:      " << result.notes.namesChanged.size() << "\n";
    if (!result.notes.namedOnly.empty())
        out << "Named only:         " << result.notes.namedOnly.size()
            << " (attachments Day One does not carry, named in the entry's text)\n";
    PrintAccountLines(out, account);
    for (const NameChange& change : result.notes.namesChanged) {
        out << "  " << FormatDay(change.day) << "  slot " << change.slot << " \"" << Utf16ToUtf8(change.original)
            << "\" saved as \"" << Utf16ToUtf8(change.saved) << "\"\n";
    }
    for (const NamedOnly& named : result.notes.namedOnly) {
        out << "  " << FormatDay(named.day) << "  slot " << named.slot << " \"" << Utf16ToUtf8(named.name)
            << "\": " << NamedOnlyText(named.reason) << "; named in the entry's text only\n";
    }
}

void WriteExportJson(std::ostream& out, const CommandOptions& options, ExportFormat format, ExportSourceKind kind,
                     const ExportStart& start, const ExportResult& result, const std::string& failureText, bool ok) {
    const RunAccount& account = result.account;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("command", "export");
    json.Field("source", Utf16ToUtf8(options.sourceFolder));
    json.Field("sourceKind", ExportSourceKindKey(kind));
    json.Field("output", Utf16ToUtf8(options.outputFolder));
    json.Field("format", ExportFormatKey(format));
    json.Field("from", FormatDay(start.from));
    json.Field("to", FormatDay(start.to));
    json.Field("completed", failureText.empty());
    json.Key("error");
    if (failureText.empty())
        json.Null();
    else
        json.String(failureText);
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
        Refuse(messages, "export needs --format html, markdown or dayone");
        return kExitRefused;
    }
    auto start = OpenSource(options, messages);
    if (!start) return kExitRefused;
    if (!PrepareOutput(options.outputFolder, messages)) return kExitRefused;
    const ExportSourceKind kind = start->source->Kind();

    TerminalHost host(options, start->from, start->to, messages, showProgress);
    TerminalProgress progress(host);
    ExportResult result;
    std::string failureText;
    try {
        const auto writer = MakeExportWriter(*format, options.outputFolder);
        ExportDays(*start->source, *writer, start->from, start->to, result, &progress);
    } catch (const CFileException& error) {
        failureText = Utf16ToUtf8(error.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        failureText = "Out of memory.";
    } catch (const std::exception&) {
        failureText = "Internal application error.";
    }
    progress.Finish();
    const int status = !failureText.empty()       ? kExitRunFailed
                       : result.account.AllWell() ? kExitAllConverted
                                                  : kExitSomeDaysLost;
    if (!failureText.empty()) {
        WriteText(messages, failureText + "\n");
        std::fflush(messages);
    }
    if (options.json) {
        WriteExportJson(summary, options, *format, kind, *start, result, failureText, status == kExitAllConverted);
        return status;
    }
    if (!failureText.empty()) summary << "The export stopped before its end; the output folder is incomplete.\n";
    PrintExportSummary(summary, options, *format, kind, *start, result);
    return status;
}
