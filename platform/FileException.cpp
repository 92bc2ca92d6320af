/*
 * Builds the message of a file error from its cause and path. CauseTemplate picks a sentence,
 * FileErrorText puts the path in place of %1, and the exception keeps the result as UTF-8 while
 * GetErrorMessage builds the UTF-16 text anew on each call.
 */
#include "platform/FileException.h"

#include "platform/Utf8.h"

namespace {

const char16_t* CauseTemplate(FileErrorCause cause) {
    switch (cause) {
    case FileErrorCause::None: return u"No error occurred.";
    case FileErrorCause::Generic: return u"An unknown error occurred while accessing %1.";
    case FileErrorCause::FileNotFound: return u"%1 was not found.";
    case FileErrorCause::BadPath: return u"%1 contains an invalid path.";
    case FileErrorCause::TooManyOpenFiles: return u"%1 could not be opened because there are too many open files.";
    case FileErrorCause::AccessDenied: return u"Access to %1 was denied.";
    case FileErrorCause::InvalidFile: return u"An invalid file handle was associated with %1.";
    case FileErrorCause::RemoveCurrentDir: return u"%1 could not be removed because it is the current directory.";
    case FileErrorCause::DirectoryFull: return u"%1 could not be created because the directory is full.";
    case FileErrorCause::BadSeek: return u"Seek failed on %1";
    case FileErrorCause::HardIO: return u"A hardware I/O error was reported while accessing %1.";
    case FileErrorCause::SharingViolation: return u"A sharing violation occurred while accessing %1.";
    case FileErrorCause::LockViolation: return u"A locking violation occurred while accessing %1.";
    case FileErrorCause::DiskFull: return u"Disk full while accessing %1.";
    case FileErrorCause::EndOfFile: return u"An attempt was made to access %1 past its end.";
    }
    // Reached only by a value outside the listed causes, such as one cast from an integer.
    return u"An unknown error occurred while accessing %1.";
}

}  // namespace

std::u16string FileErrorText(FileErrorCause cause, const std::u16string& path) {
    std::u16string text = CauseTemplate(cause);
    const auto at = text.find(u"%1");
    // The text for None has no %1, so its path is dropped. Only the first %1 is replaced, so one
    // inside the path itself stays as it is.
    if (at != std::u16string::npos) text.replace(at, 2, path);
    return text;
}

// The text is built from the members because path has been moved from by then. Members are
// initialized in the order the class declares them, so m_cause and m_strPath must be declared
// before m_strWhat.
CFileException::CFileException(FileErrorCause cause, std::u16string path, int osError)
    : m_cause(cause), m_strPath(std::move(path)), m_nOsError(osError),
      m_strWhat(Utf16ToUtf8(FileErrorText(m_cause, m_strPath))) {}

std::u16string CFileException::GetErrorMessage() const { return FileErrorText(m_cause, m_strPath); }
