#include "platform/FileSystem.h"

#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Utf8.h"

namespace {

std::string Native(const std::u16string& path) { return Utf16ToUtf8(path); }

}  // namespace

bool PathExists(const std::u16string& path) {
    struct stat info {};
    return !path.empty() && ::stat(Native(path).c_str(), &info) == 0;
}

bool IsExistingFolder(const std::u16string& path) {
    struct stat info {};
    return !path.empty() && ::stat(Native(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::u16string& path) { return ::mkdir(Native(path).c_str(), 0777) == 0; }

bool RemoveFile(const std::u16string& path) { return ::unlink(Native(path).c_str()) == 0; }

bool IsPathOpenable(const std::u16string& path) {
    const std::string native = Native(path);
    if (native.size() >= PATH_MAX) return false;
    std::size_t start = 0;
    while (start <= native.size()) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos) end = native.size();
        if (end - start > NAME_MAX) return false;
        start = end + 1;
    }
    return true;
}

CFolderSearch::~CFolderSearch() { Close(); }

bool CFolderSearch::Start(const std::u16string& folderPrefix) {
    Close();
    m_strPrefix = folderPrefix;
    const std::string native = folderPrefix.empty() ? std::string(".") : Native(folderPrefix);
    m_handle = ::opendir(native.c_str());
    return m_handle != nullptr;
}

bool CFolderSearch::Next(FolderEntry& entry) {
    if (m_handle == nullptr) return false;
    const dirent* item = ::readdir(static_cast<DIR*>(m_handle));
    if (item == nullptr) return false;
    entry.name = Utf8ToUtf16(item->d_name);
    if (item->d_type == DT_DIR) {
        entry.isDirectory = true;
    } else if (item->d_type == DT_UNKNOWN || item->d_type == DT_LNK) {
        // A link to a folder is a folder to the user; ask where it leads.
        struct stat info {};
        entry.isDirectory = ::stat(Native(m_strPrefix + entry.name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    } else {
        entry.isDirectory = false;
    }
    return true;
}

void CFolderSearch::Close() noexcept {
    if (m_handle != nullptr) ::closedir(static_cast<DIR*>(m_handle));
    m_handle = nullptr;
}
