#pragma once

#include <cstdio>
#include <streambuf>
#include <string>
#include <string_view>

// Every line the command line prints goes through here, UTF-8 in. A Windows
// console gets it as UTF-16 through WriteConsoleW, so that Japanese shows
// whatever the console's code page; a file or a pipe gets the UTF-8 bytes
// (no byte order mark, lines ending in LF), the same bytes on every system.

// A terminal (a Windows console, a POSIX tty): where a progress bar belongs.
bool IsTerminal(std::FILE* stream);

// Writes UTF-8 text to stream; false when the console refused it. Errors of a
// file or a pipe show in the stream's error flag, as for any stdio write.
// What is no text is made visible first (VisibleOnTerminal), but on the
// stream SetExactOutput names.
bool WriteText(std::FILE* stream, std::string_view text);
// A carriage return alone, as the progress bar redraws its line.
bool WriteCarriageReturn(std::FILE* stream);
// The stream whose text goes out exactly as given (standard output under
// --json, whose strings JSON escapes itself); nullptr: none.
void SetExactOutput(std::FILE* stream);

// The text as a terminal may show it: a name from a diary can hold escape
// sequences that would set the terminal's title or colours. Every control but
// line feed and tab (C0, DEL, C1) becomes "[U+XXXX]", every byte that is no
// UTF-8 "\xHH"; everything else stays as it is.
std::string VisibleOnTerminal(std::string_view utf8);

// What an std::ostream writes, handed to WriteText line by line, so that
// a console never sees half a character.
class TextStreamBuffer : public std::streambuf {
public:
    explicit TextStreamBuffer(std::FILE* stream) : m_pStream(stream) {}
    ~TextStreamBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool WriteCompleteLines();

    std::FILE* m_pStream;
    std::string m_strPending;  // text after the last line end written
};
