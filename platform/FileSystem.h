#pragma once

#include <cstdint>
#include <string>

#include "platform/FileException.h"

// The platform's own path separator; the core builds every path with it.
#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

// True when a file or folder of that name exists (a link counts by what it leads to).
bool PathExists(const std::u16string& path);
// True when a folder of that name exists (a link to a folder counts).
bool IsExistingFolder(const std::u16string& path);
// True when path is a folder itself: not a link, junction or other reparse point.
bool IsPlainFolder(const std::u16string& path);
// Creates one folder; false when it could not (it may exist already).
bool CreateFolder(const std::u16string& path);
// Removes one file; false when it could not.
bool RemoveFile(const std::u16string& path);
// True when another open file holds path for writing: a file made by
// CBinaryFile::CreateNew, while it is open (in this process or another).
bool IsHeldOpenForWriting(const std::u16string& path);
// Removes one empty folder; false when it could not.
bool RemoveEmptyFolder(const std::u16string& path);
// Puts on the disk, out of the system's write cache, every file written into
// the folder and the folders directly in it, with their names: once it returns
// true, pulling the disk out or cutting the power loses none of them.
bool FlushFolderToDisk(const std::u16string& folder);
// True when the platform can open a file at a path this long (in its own units:
// UTF-16 units on Windows, UTF-8 bytes per name and in all on POSIX).
bool IsPathOpenable(const std::u16string& path);

// The absolute path of an existing file or folder with every link resolved, in
// the form FinalPath() of an open file gives; empty when it cannot be found.
std::u16string RealPath(const std::u16string& path);
// True when realPath lies inside realFolder (both from RealPath or FinalPath),
// letter case compared as the platform's file names are.
bool IsInsideFolder(const std::u16string& realPath, const std::u16string& realFolder);

// The text a listed name stands for when its bytes are Shift-JIS (code page
// 932): a diary zipped on a Japanese Windows and unzipped on Linux keeps those
// bytes as names. On Windows, where names are text, the name itself.
std::u16string NameBytesAsCodePage932(const std::u16string& name);

// The operating system's own words for one of its error numbers (errno, or a
// Win32 code), for reports: "Permission denied".
std::string OsErrorText(int osError);

struct FolderEntry {
    std::u16string name;
    bool isDirectory = false;  // a folder, or a link that leads to one
    bool isLink = false;       // a symbolic link, junction or other reparse point
};

// Walks the entries directly in one folder (the names "." and ".." included
// where the platform returns them), in the order the platform gives.
class CFolderSearch {
public:
    CFolderSearch() = default;
    ~CFolderSearch();
    CFolderSearch(const CFolderSearch&) = delete;
    CFolderSearch& operator=(const CFolderSearch&) = delete;

    // folderPrefix ends with a separator (or is empty for the working folder).
    // False when the folder cannot be searched; ErrorCause() and OsError() say why.
    bool Start(const std::u16string& folderPrefix);
    // The next entry; false when there are no more.
    bool Next(FolderEntry& entry);
    void Close() noexcept;

    FileErrorCause ErrorCause() const { return m_errorCause; }
    int OsError() const { return m_nOsError; }

private:
    void* m_handle = nullptr;
    std::u16string m_strPrefix;
    FileErrorCause m_errorCause = FileErrorCause::None;
    int m_nOsError = 0;
    [[maybe_unused]] bool m_bPending = false;  // Windows returns the first entry from Start
};
