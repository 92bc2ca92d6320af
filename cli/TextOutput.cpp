/*
 * Writes UTF-8 text to a stream so that control characters and broken bytes show as plain text
 * instead of acting on a terminal. WriteText makes the text visible, fits it to the screen width
 * and then sends it to a Windows console as UTF-16 or to any other stream as bytes.
 * TextStreamBuffer brings std::ostream output to the same path, holding text back until a line is
 * complete. The stream set by SetExactOutput is shared state that WriteText looks up on each call.
 */
#include "cli/TextOutput.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>

#include "platform/Utf16.h"
#include "platform/Utf8.h"
#else
#include <unistd.h>
#endif

#include <cstdio>

#include "cli/LineFitting.h"

namespace {

// The one stream whose text skips VisibleOnTerminal; nullptr means there is none.
std::FILE* g_pExactOutput = nullptr;

void AppendCodePoint(std::string& out, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "[U+%04X]", value);
    out += text;
}

void AppendByte(std::string& out, unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    out += text;
}

// The length of the well-formed UTF-8 sequence at text[at] that starts with a
// byte of 0x80 or more, and its code point; 0 when there is none.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, unsigned& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned lowest = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and bytes above 0xF4 would lead past
    // U+10FFFF, so neither is accepted as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        codePoint = codePoint << 6 | (byte(at + i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // lowest rejects overlong forms: E0 80 80 decodes to 0, below 0x800. codePoint has been
    // changed even when 0 is returned, so the caller must check the length first.
    return codePoint < lowest || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

#ifdef _WIN32

// The console behind stream, or nullptr when it is a file, a pipe or the NUL device.
HANDLE ConsoleOf(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0) return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console handle, which is what tells one from a file or a
    // pipe.
    return ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool WriteToConsole(HANDLE console, std::string_view text) {
    const std::u16string wide = Utf8ToUtf16(text);
    // Older consoles refuse very long writes; a surrogate pair is never split.
    constexpr std::size_t kPiece = 4096;
    std::size_t done = 0;
    while (done < wide.size()) {
        std::size_t count = std::min(kPiece, wide.size() - done);
        // If the last of 4096 units is a high surrogate, 4095 are sent and the pair starts the
        // next piece.
        if (done + count < wide.size() && IsHighSurrogate(wide[done + count - 1])) --count;
        DWORD written = 0;
        // Writing nothing counts as failure too, or the loop would never end.
        if (!::WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(count), &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

#endif

}  // namespace

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return ConsoleOf(stream) != nullptr;
#else
    const int fd = fileno(stream);
    return fd >= 0 && isatty(fd) != 0;
#endif
}

// Newline and tab stay as they are; other control characters are spelled out, so ESC becomes
// "[U+001B]" and cannot start a terminal sequence.
std::string VisibleOnTerminal(std::string_view utf8) {
    std::string visible;
    visible.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
                AppendCodePoint(visible, c);
            else
                visible += static_cast<char>(c);
            ++at;
            continue;
        }
        unsigned codePoint = 0;
        const std::size_t length = Utf8Sequence(utf8, at, codePoint);
        if (length == 0) {
            AppendByte(visible, c);
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still shown: E3 41 becomes "\xE3A".
            ++at;
        } else {
            // U+0080 to U+009F are control characters as well, though they take two bytes in
            // UTF-8.
            if (codePoint <= 0x9F)
                AppendCodePoint(visible, codePoint);
            else
                visible.append(utf8.substr(at, length));
            at += length;
        }
    }
    return visible;
}

// Each call replaces the stream set before; nullptr ends the exception.
void SetExactOutput(std::FILE* stream) { g_pExactOutput = stream; }

// A way past VisibleOnTerminal for the one control character a progress bar needs.
bool WriteCarriageReturn(std::FILE* stream) {
#ifdef _WIN32
    if (const HANDLE console = ConsoleOf(stream)) {
        std::fflush(stream);
        return WriteToConsole(console, "\r");
    }
#endif
    std::fputc('\r', stream);
    return true;
}

bool WriteText(std::FILE* stream, std::string_view given) {
    const std::string shown = stream == g_pExactOutput ? std::string(given) : VisibleOnTerminal(given);
    // Fitting comes after the replacement, because "[U+001B]" takes eight columns where the
    // original took one character. The exact stream is fitted too.
    const std::string fitted = FitToScreen(shown);
    const std::string_view text = fitted;
#ifdef _WIN32
    if (const HANDLE console = ConsoleOf(stream)) {
        // Whatever stdio still holds goes first, to keep the order.
        std::fflush(stream);
        return WriteToConsole(console, text);
    }
    // Bytes as they are: no CR added before LF, as on every other system.
    _setmode(_fileno(stream), _O_BINARY);
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
    return true;
}

TextStreamBuffer::int_type TextStreamBuffer::overflow(int_type c) {
    // A call with eof brings no character, so it succeeds without writing.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    m_strPending += traits_type::to_char_type(c);
    if (c == '\n' && !WriteCompleteLines()) return traits_type::eof();
    return c;
}

std::streamsize TextStreamBuffer::xsputn(const char* text, std::streamsize count) {
    m_strPending.append(text, static_cast<std::size_t>(count));
    return WriteCompleteLines() ? count : 0;
}

// Sends an unfinished line as well, so a flush in the middle of a multi-byte character would show
// its parts as "\x" bytes. The text is dropped even when writing fails, and is not tried again.
int TextStreamBuffer::sync() {
    const bool written = m_strPending.empty() || WriteText(m_pStream, m_strPending);
    m_strPending.clear();
    return written ? 0 : -1;
}

bool TextStreamBuffer::WriteCompleteLines() {
    // Up to the last newline goes out in one call: "a\nb\nc" writes "a\nb\n" and keeps "c".
    // WriteText thus gets whole lines to fit and no character cut in two.
    const std::size_t end = m_strPending.rfind('\n');
    if (end == std::string::npos) return true;
    const bool written = WriteText(m_pStream, std::string_view(m_strPending).substr(0, end + 1));
    m_strPending.erase(0, end + 1);
    return written;
}
