#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileException.h"

// A folder held open, so that its files are opened by name without its path
// walked again: a file opened through it lies in that folder, whatever the
// path leads to meanwhile. POSIX only: on Windows Open() holds nothing, and
// files are opened by their paths.
class CFolderHandle {
public:
    CFolderHandle() = default;
    ~CFolderHandle() { Close(); }
    CFolderHandle(const CFolderHandle&) = delete;
    CFolderHandle& operator=(const CFolderHandle&) = delete;

    // False, holding nothing, where the folder cannot be held.
    bool Open(const std::u16string& folder);
    // Open of a folder that is no link itself (a link leading to one is not held).
    bool OpenPlain(const std::u16string& folder);
    void Close() noexcept;
    bool IsOpen() const { return m_handle >= 0; }
    // Where the folder really lies, every link resolved, in the same form as
    // RealPath(); empty when the system cannot tell.
    std::u16string FinalPath() const;
    std::intptr_t Handle() const { return m_handle; }

private:
    std::intptr_t m_handle = -1;
};

enum class InFolderOpen {
    Opened,
    NotFound,  // OpenError() says so
    NotHere,   // a link stands at the name, or the folder is not held: open the file by its path
    Failed,    // OpenError() says why
};

// A binary file opened by one operation and closed by it.
//
// Source files are opened existing-only and read-only; other programs may go on
// reading them meanwhile, none may write. Output files never replace or write
// through a link: CreateNew claims a name that nothing holds yet, and
// CreateForWrite writes under a temporary name beside the target that Close()
// renames into place (or, for a new name where the system can, as a file
// without a name that Close() links in), so the target's name never holds an
// incomplete file.
class CBinaryFile {
public:
    CBinaryFile() = default;
    ~CBinaryFile();  // as Abort()
    CBinaryFile(const CBinaryFile&) = delete;
    CBinaryFile& operator=(const CBinaryFile&) = delete;

    // Opens an existing file read-only, shared for reading. False, with
    // OpenError() set, when it cannot (a folder cannot be opened either).
    bool OpenForRead(const std::u16string& path);
    // OpenForRead of name in a held folder, never through a link standing at
    // name; path (the folder's text and name) is what the file is called.
    InFolderOpen OpenForReadIn(const CFolderHandle& folder, const std::u16string& name, const std::u16string& path);
    // Creates a new file write-only at path. False when anything holds the name
    // already (NameTaken() then says so; a link counts, and is not followed).
    bool CreateNew(const std::u16string& path);
    // Starts the file that Close() puts at path, replacing a plain file of that
    // name. False, with OpenError() set, when the temporary cannot be created or
    // when path is a link, a folder or anything else but a plain file.
    bool CreateForWrite(const std::u16string& path);
    // CreateForWrite of name in a held folder (path: the folder's text and
    // name), which must stay held until Close(); by path where it is not held.
    bool CreateForWriteIn(const CFolderHandle& folder, const std::u16string& name, const std::u16string& path);
    // CreateForWrite, throwing CFileException for what makes it return false.
    void CreateForWriteOrThrow(const std::u16string& path);
    // CreateForWriteIn, throwing CFileException for what makes it return false.
    void CreateForWriteInOrThrow(const CFolderHandle& folder, const std::u16string& name, const std::u16string& path);

    // Reads up to count bytes; fewer only at the end of the file. Throws
    // CFileException when the operating system reports an error.
    std::size_t Read(void* buffer, std::size_t count);
    // Reads up to count bytes at offset without using the file position (on
    // Windows the position moves; files read this way are read no other way).
    // Fewer only at the end of the file. Throws CFileException.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count);
    // Writes all bytes or throws CFileException (a short write is a full disk).
    void Write(const void* data, std::size_t count);
    // Writes all bytes over those at offset, which lie within the file. The
    // position is then undefined (Windows moves it): the last write before Close.
    void WriteAt(std::uint64_t offset, const void* data, std::size_t count);
    // Appends up to count bytes of source, from offset on, at this file's
    // position, without bringing them through the program where the system can
    // move them itself. Returns the bytes copied: fewer only where source ends.
    // Throws CFileException for an error of either file.
    std::uint64_t CopyFrom(CBinaryFile& source, std::uint64_t offset, std::uint64_t count);
    // The file's size in bytes. Throws CFileException on failure.
    std::uint64_t Length();
    // Closes the file; a file from CreateForWrite is then renamed into place.
    // Throws CFileException when the close or the rename fails; the temporary
    // is removed then, and path keeps what it held before.
    void Close();
    // Closes without reporting anything; a file from CreateForWrite is
    // discarded, its temporary removed. For paths already failing.
    void Abort() noexcept;

    // Where the open file really lies, every link resolved, in the same form
    // as RealPath(); empty when the system cannot tell.
    std::u16string FinalPath() const;

    bool IsOpen() const;
    // The path the caller named (for CreateForWrite: the target, not the temporary).
    const std::u16string& Path() const { return m_strPath; }
    FileErrorCause OpenError() const { return m_openError; }
    // The operating system's own error number of the failed open (errno, or a Win32 code).
    int OpenOsError() const { return m_nOpenOsError; }
    // True when CreateNew failed because the name was taken.
    bool NameTaken() const { return m_bNameTaken; }

private:
    void SetOpenError(FileErrorCause cause, int osError);
    bool TakeOpenedForRead(int fd);  // POSIX only
    void CloseNameless(int fd);      // POSIX only

    std::intptr_t m_handle = -1;
    std::u16string m_strPath;
    std::u16string m_strPartialPath;  // CreateForWrite: the temporary being written; empty otherwise
    bool m_bNameless = false;         // CreateForWrite: a file without a name yet, linked in by Close()
    std::intptr_t m_linkFolder = -1;  // CreateForWriteIn: the held folder it is linked into, by...
    std::u16string m_strLinkName;     // ...this name
    FileErrorCause m_openError = FileErrorCause::None;
    int m_nOpenOsError = 0;
    bool m_bNameTaken = false;
};

// The temporary beside path that CreateForWrite writes: "~" + name + ".partial",
// which no program takes for the file itself.
std::u16string PartialFilePath(const std::u16string& path);
inline constexpr char16_t kPartialFilePrefix[] = u"~";
inline constexpr char16_t kPartialFileSuffix[] = u".partial";
