#pragma once

#include <cstdint>
#include <string>

// The platform's own path separator; the core builds every path with it.
#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

// True when a file or folder of that name exists.
bool PathExists(const std::u16string& path);
// True when a folder of that name exists.
bool IsExistingFolder(const std::u16string& path);
// Creates one folder; false when it could not (it may exist already).
bool CreateFolder(const std::u16string& path);
// Removes one file; false when it could not.
bool RemoveFile(const std::u16string& path);
// True when the platform can open a file at a path this long (in its own units:
// UTF-16 units on Windows, UTF-8 bytes per name and in all on POSIX).
bool IsPathOpenable(const std::u16string& path);

struct FolderEntry {
    std::u16string name;
    bool isDirectory = false;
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
    // False when the folder cannot be searched.
    bool Start(const std::u16string& folderPrefix);
    // The next entry; false when there are no more.
    bool Next(FolderEntry& entry);
    void Close() noexcept;

private:
    void* m_handle = nullptr;
    std::u16string m_strPrefix;
    [[maybe_unused]] bool m_bPending = false;  // Windows returns the first entry from Start
};
