#include "export/OutputFile.h"

#include <algorithm>

#include "platform/FileException.h"

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;
}

COutputFile::COutputFile(const std::u16string& path) : m_out(m_file, kBufferBytes) {
    m_file.CreateForWriteOrThrow(path);
}

COutputFile::COutputFile(const CFolderHandle& folder, const std::u16string& name, const std::u16string& path)
    : m_out(m_file, kBufferBytes) {
    m_file.CreateForWriteInOrThrow(folder, name, path);
}

void COutputFile::Append(std::string_view bytes) { m_out.Write(bytes.data(), bytes.size()); }

void COutputFile::Flush() { m_out.Flush(); }

void COutputFile::Close() {
    Flush();
    m_file.Close();
}

namespace {

// A whole file goes out a part a write, without a buffer to gather it; a
// failure leaves nothing (the file aborts when it goes out of scope).
void WriteWhole(CBinaryFile& file, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) file.Write(part.data(), part.size());
    file.Close();
}

}  // namespace

void WriteOutputFile(const std::u16string& path, std::string_view bytes) { WriteOutputFile(path, {bytes}); }

void WriteOutputFile(const std::u16string& path, std::initializer_list<std::string_view> parts) {
    CBinaryFile file;
    file.CreateForWriteOrThrow(path);
    WriteWhole(file, parts);
}

void WriteOutputFile(const CFolderHandle& folder, const std::u16string& name, const std::u16string& path,
                     std::string_view bytes) {
    CBinaryFile file;
    file.CreateForWriteInOrThrow(folder, name, path);
    WriteWhole(file, {bytes});
}

void EditOutputFile(const std::u16string& path, const std::vector<FileEdit>& edits) {
    CBinaryFile old;
    if (!old.OpenForRead(path)) throw CFileException(old.OpenError(), path, old.OpenOsError());
    const std::uint64_t size = old.Length();
    COutputFile out(path);
    std::uint64_t at = 0;
    const auto copyTo = [&](std::uint64_t end) {
        end = std::min(end, size);
        if (end <= at) return;
        out.Flush();
        out.File().CopyFrom(old, at, end - at);
        at = end;
    };
    for (const FileEdit& edit : edits) {
        copyTo(edit.at);
        out.Append(edit.text);
        at = std::max(at, std::min(edit.at + edit.length, size));
    }
    copyTo(size);
    old.Close();  // before the new file takes its name: Windows renames no file that is open
    out.Close();
}
