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

// From the start, wherever the writer left the position.
inline std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    return text;
}

template <typename Run>
CommandResult Capture(Run run) {
    CommandResult result;
    std::FILE* messages = std::tmpfile();
    std::ostringstream out;
    result.status = run(messages, out);
    result.messages = ReadAll(messages);
    std::fclose(messages);
    result.out = out.str();
    return result;
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
