#include "export/OutputFile.h"

#include "platform/FileException.h"

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;
}

COutputFile::COutputFile(const std::u16string& path) {
    if (!m_file.CreateForWrite(path)) throw CFileException(m_file.OpenError(), path, m_file.OpenOsError());
}

void COutputFile::Append(std::string_view bytes) {
    if (m_strBuffer.size() + bytes.size() > kBufferBytes) {
        Flush();
        if (bytes.size() >= kBufferBytes) {
            m_file.Write(bytes.data(), bytes.size());
            return;
        }
    }
    m_strBuffer.append(bytes);
}

void COutputFile::Flush() {
    if (m_strBuffer.empty()) return;
    m_file.Write(m_strBuffer.data(), m_strBuffer.size());
    m_strBuffer.clear();
}

void COutputFile::Close() {
    Flush();
    m_file.Close();
}

void WriteOutputFile(const std::u16string& path, std::string_view bytes) {
    COutputFile file(path);
    file.Append(bytes);
    file.Close();
}
