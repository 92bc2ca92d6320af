#include "backup/SJISFile.h"

#include "platform/CodePage.h"
#include "platform/FileException.h"

bool CSJISFile::Open(const std::u16string& path) { return m_file.CreateNew(path); }

bool CSJISFile::OpenReplacing(const std::u16string& path) { return m_file.CreateForWrite(path); }

template <typename Write>
void CSJISFile::WriteOrDiskFull(Write&& write) {
    try {
        write();
    } catch (const CFileException& error) {
        // A text stream reports only that the write failed, which the class
        // library turns into a full disk whatever the system said.
        m_file.Abort();
        throw CFileException(FileErrorCause::DiskFull, m_file.Path(), error.OsError());
    }
}

void CSJISFile::WriteText(std::u16string_view text) {
    const std::string bytes = Utf16ToMultiByte(text);
    // No code page 932 trail byte is 0x0A, so every LF byte is a line end.
    std::string lines;
    lines.reserve(bytes.size());
    for (char byte : bytes) {
        if (byte == '\n') lines += '\r';
        lines += byte;
    }
    WriteOrDiskFull([&] { m_out.Write(lines.data(), lines.size()); });
}

void CSJISFile::Flush() {
    WriteOrDiskFull([&] { m_out.Flush(); });
}

void CSJISFile::Close() {
    Flush();
    try {
        m_file.Close();
    } catch (const CFileException& error) {
        throw CFileException(FileErrorCause::DiskFull, m_file.Path(), error.OsError());
    }
}
