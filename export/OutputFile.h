#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BinaryFile.h"
#include "platform/BufferedWriter.h"

// A file of the export written front to back through a small buffer; its
// name shows only the complete file (written under a temporary name and
// renamed by Close). Errors escape as CFileException.
class COutputFile {
public:
    explicit COutputFile(const std::u16string& path);
    // name in a held folder (path: the folder's text and name), which must
    // stay held until Close(); by path where it is not held.
    COutputFile(const CFolderHandle& folder, const std::u16string& name, const std::u16string& path);
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    void Append(std::string_view bytes);
    void Append(const void* data, std::size_t count) {
        Append(std::string_view(static_cast<const char*>(data), count));
    }
    // The buffer emptied into the file, for what writes to File() directly.
    void Flush();
    CBinaryFile& File() { return m_file; }
    void Close();

private:
    CBinaryFile m_file;
    CBufferedWriter m_out;
};

// Writes a whole small file at once.
void WriteOutputFile(const std::u16string& path, std::string_view bytes);
// Writes a whole file of these parts, one after another.
void WriteOutputFile(const std::u16string& path, std::initializer_list<std::string_view> parts);
void WriteOutputFile(const CFolderHandle& folder, const std::u16string& name, const std::u16string& path,
                     std::string_view bytes);

// A stretch of a file and what takes its place: the bytes from at on, length
// of them (none to insert), replaced by text. An edit at or past the end appends.
struct FileEdit {
    std::uint64_t at = 0;
    std::uint64_t length = 0;
    std::string text;
};

// Rewrites the file at path with the edits made, in order of their places (no
// two overlapping). The unchanged stretches are copied file to file; the
// file keeps its old bytes until the new ones are whole.
void EditOutputFile(const std::u16string& path, const std::vector<FileEdit>& edits);
