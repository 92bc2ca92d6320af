/*
 * Opens the diary for a command that reads it, and words the refusal on the message stream when it
 * cannot be opened.
 */
#include "cli/CommandSource.h"

#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "conversion/DiaryOpening.h"
#include "platform/Utf8.h"

void SayRefusal(std::FILE* messages, const RunRefusal& refusal) {
    std::string text = "pelorin: " + RefusalText(refusal) + "\n";
    if (!refusal.failure.path.empty()) {
        // With no words for the failure, the line holds the path alone, without a colon.
        const std::string why = FailureText(refusal.failure);
        text += Utf16ToUtf8(refusal.failure.path) + (why.empty() ? "" : ": " + why) + "\n";
    }
    WriteText(messages, text);
    std::fflush(messages);
}

std::optional<ReadingCommandStart> StartReadingCommand(const CommandOptions& options, const CSourceFolder& source,
                                                       std::FILE* messages) {
    ReadingCommandStart start;
    // The key and the range are filled in place, so start is handed on only when no refusal came
    // back.
    if (const auto refusal = OpenDiaryToRead(source, options.settings, options.from, options.to, start.diaryKey,
                                             start.range)) {
        SayRefusal(messages, *refusal);
        return std::nullopt;
    }
    return start;
}
