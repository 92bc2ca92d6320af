#include "cli/CommandSource.h"

#include "cli/TextOutput.h"
#include "conversion/DiaryOpening.h"
#include "platform/Utf8.h"

namespace {

void Refuse(std::FILE* messages, const BookRefusal& refusal) {
    const std::string why = refusal.failure.Text();
    WriteText(messages, "pelorin: " + Utf16ToUtf8(refusal.message) + "\n" + Utf16ToUtf8(refusal.failure.path) +
                            (why.empty() ? "" : ": ") + why + "\n");
}

}  // namespace

bool FindBookForCommand(const CSourceFolder& source, std::FILE* messages) {
    const auto refusal = CheckBookFile(source);
    if (refusal) Refuse(messages, *refusal);
    return !refusal;
}

bool ReadDiaryKeyForCommand(const CSourceFolder& source, const ConversionSettings& settings, std::FILE* messages,
                            std::u16string& diaryKey) {
    const auto refusal = ReadDiaryKeyOf(source, settings, diaryKey);
    if (refusal) Refuse(messages, *refusal);
    return !refusal;
}

std::optional<ReadingCommandStart> StartReadingCommand(const CommandOptions& options, const CSourceFolder& source,
                                                       std::FILE* messages) {
    if (!FindBookForCommand(source, messages)) return std::nullopt;
    std::string refusal;
    const auto range = ResolveDayRange(options, refusal);
    if (!range) {
        WriteText(messages, "pelorin: " + refusal + "\n");
        return std::nullopt;
    }
    ReadingCommandStart start {*range, {}};
    if (!ReadDiaryKeyForCommand(source, options.settings, messages, start.diaryKey)) return std::nullopt;
    return start;
}
