/*
 * Ties each export format to its word and to the writer that makes it; a new format needs a line
 * in each of the three functions that name the formats.
 */
#include "export/ExportWriter.h"

#include "export/DayOneExport.h"
#include "export/HtmlExport.h"
#include "export/MarkdownExport.h"

// The match is exact, so "HTML" gives nullopt. The words are the ones ExportFormatKey returns.
std::optional<ExportFormat> ParseExportFormat(const std::string& word) {
    if (word == "html") return ExportFormat::Html;
    if (word == "markdown") return ExportFormat::Markdown;
    if (word == "dayone") return ExportFormat::DayOne;
    return std::nullopt;
}

const char* ExportFormatKey(ExportFormat format) {
    switch (format) {
    case ExportFormat::Html: return "html";
    case ExportFormat::Markdown: return "markdown";
    case ExportFormat::DayOne: return "dayone";
    }
    return "unknown";
}

std::size_t PreparedDay::HeldBytes() const { return text.size(); }

// Only the HTML writer is told the last day. A value outside the enum gives null.
std::unique_ptr<ExportWriter> MakeExportWriter(ExportFormat format, const std::u16string& outputFolder,
                                               const VariantDate& lastDay) {
    switch (format) {
    case ExportFormat::Html: return std::make_unique<HtmlExport>(outputFolder, lastDay);
    case ExportFormat::Markdown: return std::make_unique<MarkdownExport>(outputFolder);
    case ExportFormat::DayOne: return std::make_unique<DayOneExport>(outputFolder);
    }
    return nullptr;
}
