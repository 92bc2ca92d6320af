#pragma once

#include <string>
#include <string_view>

#include "platform/BinaryFile.h"
#include "platform/BufferedWriter.h"

// A text file that stores wide strings as code page 932 bytes, LF as CR LF.
class CSJISFile {
public:
    // Creates a new file write-only; false when it cannot, or when anything
    // holds the name already (NameTaken()). One file to an object.
    bool Open(const std::u16string& path);
    // Starts a file written under a temporary name and put at path, in one
    // step, only once Close() has written it whole; false when it cannot be
    // started, or path is a folder or a link.
    bool OpenReplacing(const std::u16string& path);
    bool NameTaken() const { return m_file.NameTaken(); }
    int OpenOsError() const { return m_file.OpenOsError(); }
    // Converts and buffers the text; throws CFileException (disk full) when the
    // buffered bytes cannot be written.
    void WriteText(std::u16string_view text);
    // Writes what is buffered, leaving the file open; throws CFileException (disk full).
    void Flush();
    // Writes what is buffered and closes; throws CFileException (disk full).
    void Close();

private:
    // Runs a write of the buffer, a failure of it reported as a full disk.
    template <typename Write>
    void WriteOrDiskFull(Write&& write);

    // The bytes reach the file a text stream's buffer at a time.
    static constexpr std::size_t kBufferBytes = 4096;

    CBinaryFile m_file;
    CBufferedWriter m_out {m_file, kBufferBytes};
};
