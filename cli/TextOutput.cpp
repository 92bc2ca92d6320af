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

#include "cli/LineFitting.h"

namespace {

#ifdef _WIN32

// The console behind stream, or nullptr when it is a file, a pipe or the NUL device.
HANDLE ConsoleOf(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0) return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool WriteToConsole(HANDLE console, std::string_view text) {
    const std::u16string wide = Utf8ToUtf16(text);
    // Older consoles refuse very long writes; a surrogate pair is never split.
    constexpr std::size_t kPiece = 4096;
    std::size_t done = 0;
    while (done < wide.size()) {
        std::size_t count = std::min(kPiece, wide.size() - done);
        if (done + count < wide.size() && IsHighSurrogate(wide[done + count - 1])) --count;
        DWORD written = 0;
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

bool WriteText(std::FILE* stream, std::string_view unfitted) {
    const std::string fitted = FitToScreen(unfitted);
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
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    m_strPending += traits_type::to_char_type(c);
    if (c == '\n' && !WriteCompleteLines()) return traits_type::eof();
    return c;
}

std::streamsize TextStreamBuffer::xsputn(const char* text, std::streamsize count) {
    m_strPending.append(text, static_cast<std::size_t>(count));
    return WriteCompleteLines() ? count : 0;
}

int TextStreamBuffer::sync() {
    const bool written = m_strPending.empty() || WriteText(m_pStream, m_strPending);
    m_strPending.clear();
    return written ? 0 : -1;
}

bool TextStreamBuffer::WriteCompleteLines() {
    const std::size_t end = m_strPending.rfind('\n');
    if (end == std::string::npos) return true;
    const bool written = WriteText(m_pStream, std::string_view(m_strPending).substr(0, end + 1));
    m_strPending.erase(0, end + 1);
    return written;
}
