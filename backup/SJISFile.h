#pragma once

#include <string>
#include <string_view>

#include "platform/BinaryFile.h"

// A text file that stores wide strings as code page 932 bytes, LF as CR LF.
class CSJISFile {
public:
    // Creates a new file write-only; false when it cannot, or when anything
    // holds the name already (NameTaken()).
    bool Open(const std::u16string& path);
    bool NameTaken() const { return m_file.NameTaken(); }
    int OpenOsError() const { return m_file.OpenOsError(); }
    // Converts and buffers the text; throws CFileException (disk full) when the
    // buffered bytes cannot be written.
    void WriteText(std::u16string_view text);
    // Writes what is buffered and closes; throws CFileException (disk full).
    void Close();

private:
    void Flush();

    CBinaryFile m_file;
    std::string m_strPending;
};
