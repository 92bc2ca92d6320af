#include "backup/SJISFile.h"

#include "platform/CodePage.h"
#include "platform/FileException.h"

namespace {

// Lines collect up to the size of a text stream's buffer before they reach the file.
constexpr std::size_t kPendingLimit = 4096;

}  // namespace

bool CSJISFile::Open(const std::u16string& path) {
    m_strPending.clear();
    return m_file.CreateNew(path);
}

void CSJISFile::WriteText(std::u16string_view text) {
    const std::string bytes = Utf16ToMultiByte(text);
    // No code page 932 trail byte is 0x0A, so every LF byte is a line end.
    for (char byte : bytes) {
        if (byte == '\n') m_strPending += '\r';
        m_strPending += byte;
    }
    if (m_strPending.size() >= kPendingLimit) Flush();
}

void CSJISFile::Close() {
    Flush();
    try {
        m_file.Close();
    } catch (const CFileException& error) {
        throw CFileException(FileErrorCause::DiskFull, m_file.Path(), error.OsError());
    }
}

void CSJISFile::Flush() {
    if (m_strPending.empty()) return;
    try {
        m_file.Write(m_strPending.data(), m_strPending.size());
    } catch (const CFileException& error) {
        // A text stream reports only that the write failed, which the class
        // library turns into a full disk whatever the system said.
        m_strPending.clear();
        m_file.Abort();
        throw CFileException(FileErrorCause::DiskFull, m_file.Path(), error.OsError());
    }
    m_strPending.clear();
}
