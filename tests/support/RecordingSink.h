#pragma once

#include <string>
#include <vector>

#include "diary/MessageSink.h"

// Keeps the messages a writer shows, so that a test sees each one and how often.
class RecordingSink : public MessageSink {
public:
    void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
    std::vector<std::u16string> messages;
};
