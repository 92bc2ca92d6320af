/*
 * Hands the callable a temporary file for messages and a string stream for output, then gathers
 * both texts and the returned status into a CommandResult.
 */
#pragma once

// Runs a command function with its messages and its output captured.
#include <cstdio>
#include <sstream>
#include <string>

struct CommandResult {
    int status = -1;
    std::string messages;
    std::string out;
};

template <typename Run>
CommandResult Capture(Run run)
{
    CommandResult result;
    std::FILE* messages = std::tmpfile();
    std::ostringstream out;
    result.status = run(messages, out);
    // The run leaves the position after its last message, where the loop would read nothing.
    std::rewind(messages);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, messages)) > 0) result.messages.append(buffer, got);
    std::fclose(messages);
    result.out = out.str();
    return result;
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
