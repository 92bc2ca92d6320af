#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileException.h"

// A binary file opened by one operation and closed by it. Source files are
// opened existing-only and unshared; output files are created anew, unshared.
class CBinaryFile {
public:
    CBinaryFile() = default;
    ~CBinaryFile();  // closes without reporting
    CBinaryFile(const CBinaryFile&) = delete;
    CBinaryFile& operator=(const CBinaryFile&) = delete;

    // Opens an existing file read-only. False, with OpenError() set, when it cannot.
    bool OpenForRead(const std::u16string& path);
    // Creates the file write-only, replacing one of the same name. False, with
    // OpenError() set, when it cannot.
    bool CreateForWrite(const std::u16string& path);

    // Reads up to count bytes; fewer only at the end of the file. Throws
    // CFileException when the operating system reports an error.
    std::size_t Read(void* buffer, std::size_t count);
    // Writes all bytes or throws CFileException (a short write is a full disk).
    void Write(const void* data, std::size_t count);
    // The file's size in bytes. Throws CFileException on failure.
    std::uint64_t Length();
    // Closes the file; throws CFileException when the close reports an error
    // (data that could not reach the disk).
    void Close();
    // Closes without reporting anything; for paths already failing.
    void Abort() noexcept;

    bool IsOpen() const;
    const std::u16string& Path() const { return m_strPath; }
    FileErrorCause OpenError() const { return m_openError; }

private:
    std::intptr_t m_handle = -1;
    std::u16string m_strPath;
    FileErrorCause m_openError = FileErrorCause::None;
};
