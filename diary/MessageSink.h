#pragma once

#include <string>

// Where the system's messages go: a modal message box in the dialog, standard
// error on the command line, a list in the tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Returns once the user has acknowledged the message.
    virtual void ShowMessage(const std::u16string& text) = 0;
};
