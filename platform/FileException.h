#pragma once

#include <exception>
#include <string>

// Why a file operation failed, in the categories the user is told about.
enum class FileErrorCause {
    None,
    Generic,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
};

// The platform's file error: escapes the conversion run and is reported by the
// front end with the text for its cause.
class CFileException : public std::exception {
public:
    CFileException(FileErrorCause cause, std::u16string path, int osError = 0);

    FileErrorCause Cause() const { return m_cause; }
    const std::u16string& Path() const { return m_strPath; }
    int OsError() const { return m_nOsError; }

    // The user-facing text for the cause, with the path in place of %1.
    std::u16string GetErrorMessage() const;
    const char* what() const noexcept override { return m_strWhat.c_str(); }

private:
    FileErrorCause m_cause;
    std::u16string m_strPath;
    int m_nOsError;
    std::string m_strWhat;  // UTF-8 copy of GetErrorMessage()
};

// The text for a cause with %1 replaced by the path.
std::u16string FileErrorText(FileErrorCause cause, const std::u16string& path);
