/*
 * Answers questions about paths and lists folders through POSIX calls, turning each UTF-16 path
 * into native bytes first. The path functions report failure as false or an empty string. A folder
 * search keeps its DIR handle between calls: Start opens it and records the error cause, Next
 * reads one entry at a time, and Close or the destructor releases it.
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/posix/Errno.h"
#include "platform/posix/NativePath.h"

namespace {

// lstat() of "folder/" follows a link to a folder; the name alone does not.
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The root "/" keeps its one character, while "a//" becomes "a".
    return path;
}

}  // namespace

bool PathExists(const std::u16string& path) {
    struct stat info {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0;
}

// stat() follows links, so a link to a folder counts here but not in IsPlainFolder.
bool IsExistingFolder(const std::u16string& path) {
    struct stat info {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPlainFolder(const std::u16string& path) {
    struct stat info {};
    return !path.empty() && ::lstat(WithoutTrailingSeparators(NativePath(path)).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

// The process's umask narrows 0777. A missing parent or a name already taken gives false.
bool CreateFolder(const std::u16string& path) { return ::mkdir(NativePath(path).c_str(), 0777) == 0; }

bool RemoveFile(const std::u16string& path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool RemoveEmptyFolder(const std::u16string& path) { return ::rmdir(NativePath(path).c_str()) == 0; }

// A shared lock is refused while another open of the file holds an exclusive flock, and that
// refusal is the sign looked for. A file that cannot be opened, or a link because of O_NOFOLLOW,
// gives false. Closing the descriptor drops the lock gained here.
bool IsHeldOpenForWriting(const std::u16string& path) {
    const int descriptor = ::open(NativePath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

// One call for the whole file system the folder is on: the files' bytes, their
// names and the folders' entries, cheaper than a call for each file.
bool FlushFolderToDisk(const std::u16string& folder) {
    const int descriptor = ::open(NativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool flushed = ::syncfs(descriptor) == 0;
    ::close(descriptor);
    return flushed;
}

bool IsPathOpenable(const std::u16string& path) {
    const std::string native = NativePath(path);
    // PATH_MAX counts the terminating zero, so a path of exactly that many bytes is already too
    // long.
    if (native.size() >= PATH_MAX) return false;
    std::size_t start = 0;
    while (start <= native.size()) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos) end = native.size();
        // Limits apply to bytes, not UTF-16 units. For "/ab" the parts measured are 0 and 2 bytes
        // long, then start becomes 4 and the loop ends.
        if (end - start > NAME_MAX) return false;
        start = end + 1;
    }
    return true;
}

std::u16string RealPath(const std::u16string& path) {
    const std::string native = path.empty() ? std::string(".") : NativePath(path);
    // Given a null buffer, realpath() allocates the result itself, hence the free() below.
    char* resolved = ::realpath(native.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::u16string result = FromNativePath(resolved);
    std::free(resolved);
    return result;
}

bool IsInsideFolder(const std::u16string& realPath, const std::u16string& realFolder) {
    if (realFolder.empty() || realPath.size() <= realFolder.size()) return false;
    if (realPath.compare(0, realFolder.size(), realFolder) != 0) return false;
    // The match must end at a separator: "/a/b" is inside "/a", but "/ab" is not. The root already
    // ends in one. A folder is not inside itself.
    return realFolder.back() == u'/' || realPath[realFolder.size()] == u'/';
}

std::u16string NameBytesAsCodePage932(const std::u16string& name) {
    const std::string bytes = NativePath(name);
    return MultiByteToUtf16(bytes.data(), bytes.size());
}

std::string OsErrorText(int osError) { return std::strerror(osError); }

CFolderSearch::~CFolderSearch() { Close(); }

bool CFolderSearch::Start(const std::u16string& folderPrefix) {
    Close();
    m_strPrefix = folderPrefix;
    const std::string native = folderPrefix.empty() ? std::string(".") : NativePath(folderPrefix);
    m_handle = ::opendir(native.c_str());
    if (m_handle == nullptr) {
        // errno is read before any other call can change it.
        m_nOsError = errno;
        m_errorCause = CauseFromErrno(errno);
        return false;
    }
    m_nOsError = 0;
    m_errorCause = FileErrorCause::None;
    return true;
}

// "." and ".." are handed out too. The prefix given to Start must end in "/" unless empty, as
// names are appended directly.
bool CFolderSearch::Next(FolderEntry& entry) {
    if (m_handle == nullptr) return false;
    const dirent* item = ::readdir(static_cast<DIR*>(m_handle));
    if (item == nullptr) return false;
    entry.name = FromNativePath(item->d_name);
    entry.isLink = false;
    if (item->d_type == DT_DIR) {
        // Some file systems leave the type unknown, so lstat() must then tell whether it is a
        // link. A dangling link ends up as a link that is no directory.
        entry.isDirectory = true;
    } else if (item->d_type == DT_UNKNOWN || item->d_type == DT_LNK) {
        // A link to a folder is a folder to the user; ask where it leads.
        const std::string native = NativePath(m_strPrefix + entry.name);
        struct stat info {};
        entry.isLink = item->d_type == DT_LNK || (::lstat(native.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
        entry.isDirectory = ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    } else {
        entry.isDirectory = false;
    }
    return true;
}

void CFolderSearch::Close() noexcept {
    if (m_handle != nullptr) ::closedir(static_cast<DIR*>(m_handle));
    // Cleared so that a second Close, or a Next after it, does nothing.
    m_handle = nullptr;
}
