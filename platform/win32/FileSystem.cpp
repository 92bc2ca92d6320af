#include "platform/FileSystem.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"
#include "platform/VirtualStore.h"
#include "platform/win32/FinalPath.h"
#include "platform/win32/ReparsePoint.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Error.h"

namespace {

bool StartsWith(const std::u16string& text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && std::u16string_view(text).substr(0, prefix.size()) == prefix;
}

// The system gives its long-path form; the core's paths never have it. A
// volume without a drive letter keeps it, as it has no other name.
std::u16string WithoutLongPathPrefix(std::u16string path) {
    if (StartsWith(path, u"\\\\?\\UNC\\")) return u"\\\\" + path.substr(8);
    if (StartsWith(path, u"\\\\?\\") && path.size() >= 6 && path[5] == u':') return path.substr(4);
    return path;
}

struct SearchState {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data {};
    // A folder merged with its counterpart in the virtual store is listed whole at the start.
    std::vector<FolderEntry> merged;
    std::size_t next = 0;
};

FolderEntry EntryOf(const WIN32_FIND_DATAW& data) {
    FolderEntry entry;
    entry.name = reinterpret_cast<const char16_t*>(data.cFileName);
    entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkReparseTag(data.dwReserved0);
    return entry;
}

bool IsFolderAt(const std::u16string& path) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Every entry of a folder, "." and ".." left out; false when it cannot be searched.
bool ListFolder(const std::u16string& folderPrefix, std::vector<FolderEntry>& entries, DWORD& error) {
    WIN32_FIND_DATAW data {};
    const HANDLE find = ::FindFirstFileW(Wide(folderPrefix + u"*.*"), &data);
    if (find == INVALID_HANDLE_VALUE) {
        error = ::GetLastError();
        return false;
    }
    do {
        FolderEntry entry = EntryOf(data);
        if (entry.name != u"." && entry.name != u"..") entries.push_back(std::move(entry));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return true;
}

bool SameName(const std::u16string& a, const std::u16string& b) {
    return ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                  reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

// The store's entries, then those of the protected folder that the store does
// not have under the same name; false when neither can be searched.
bool ListMerged(const StoreLayers& layers, std::vector<FolderEntry>& entries, DWORD& error) {
    DWORD lowerError = NO_ERROR;
    const bool upperListed = ListFolder(layers.upper, entries, error);
    std::vector<FolderEntry> lower;
    const bool lowerListed = ListFolder(layers.lower, lower, lowerError);
    const std::size_t fromUpper = entries.size();
    for (FolderEntry& entry : lower) {
        bool hidden = false;
        for (std::size_t i = 0; i < fromUpper && !hidden; ++i) hidden = SameName(entries[i].name, entry.name);
        if (!hidden) entries.push_back(std::move(entry));
    }
    if (!upperListed && !lowerListed) return false;
    if (!lowerListed) error = lowerError;
    return true;
}

}  // namespace

bool PathExists(const std::u16string& path) {
    if (path.empty()) return false;
    if (::PathFileExistsW(Wide(path))) return true;
    const StoreLayers layers = VirtualStoreLayers(path);
    return !layers.Empty() && (::PathFileExistsW(Wide(layers.upper)) || ::PathFileExistsW(Wide(layers.lower)));
}

bool IsExistingFolder(const std::u16string& path) {
    if (path.empty()) return false;
    if (IsFolderAt(path)) return true;
    const StoreLayers layers = VirtualStoreLayers(path);
    return !layers.Empty() && (IsFolderAt(layers.upper) || IsFolderAt(layers.lower));
}

bool IsPlainFolder(const std::u16string& path) {
    std::u16string name = path;
    // "C:" alone names the drive's working folder, not its root.
    while (name.size() > 1 && (name.back() == u'\\' || name.back() == u'/') && !(name.size() == 3 && name[1] == u':'))
        name.pop_back();
    if (name.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(Wide(name));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLinkAt(name);
}

bool CreateFolder(const std::u16string& path) { return ::CreateDirectoryW(Wide(path), nullptr) != FALSE; }

bool RemoveFile(const std::u16string& path) { return ::DeleteFileW(Wide(path)) != FALSE; }

bool RemoveEmptyFolder(const std::u16string& path) { return ::RemoveDirectoryW(Wide(path)) != FALSE; }

bool IsHeldOpenForWriting(const std::u16string& path) {
    // A file made by CreateNew is open unshared: nobody else may open it while it is.
    const HANDLE handle = ::CreateFileW(Wide(path), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
    ::CloseHandle(handle);
    return false;
}

namespace {

bool FlushToDisk(const std::u16string& path, bool isFolder) {
    const HANDLE handle = ::CreateFileW(Wide(path), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        isFolder ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool flushed = ::FlushFileBuffers(handle) != FALSE;
    ::CloseHandle(handle);
    return flushed;
}

// Windows flushes one file at a time (the whole volume only for an
// administrator); a folder's own entries go with it where its file system can.
bool FlushFilesIn(const std::u16string& folder, int depth) {
    WIN32_FIND_DATAW found {};
    const HANDLE search = ::FindFirstFileW(Wide(folder + u"*"), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool flushed = true;
    do {
        const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
        if (name == u"." || name == u"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (depth > 0) flushed = FlushFilesIn(folder + name + u"\\", depth - 1) && flushed;
        } else {
            flushed = FlushToDisk(folder + name, false) && flushed;
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    FlushToDisk(folder, true);
    return flushed;
}

}  // namespace

bool FlushFolderToDisk(const std::u16string& folder) { return FlushFilesIn(folder, 1); }

bool IsPathOpenable(const std::u16string& path) { return path.size() < MAX_PATH; }

std::u16string FinalPathOfHandle(void* handle) {
    std::u16string buffer(MAX_PATH, u'\0');
    // A volume mounted without a drive letter has no DOS name; its GUID name is the same for all on it.
    for (const DWORD volumeName : {VOLUME_NAME_DOS, VOLUME_NAME_GUID}) {
        for (;;) {
            const DWORD length = ::GetFinalPathNameByHandleW(handle, reinterpret_cast<wchar_t*>(buffer.data()),
                                                             static_cast<DWORD>(buffer.size()),
                                                             FILE_NAME_NORMALIZED | volumeName);
            if (length == 0) break;
            if (length < buffer.size()) {
                buffer.resize(length);
                return WithoutLongPathPrefix(std::move(buffer));
            }
            buffer.resize(length);  // the size it needs, its terminator included
        }
    }
    return {};
}

namespace {

std::u16string RealPathAt(const std::u16string& path) {
    // Backup semantics open folders too; without FILE_FLAG_OPEN_REPARSE_POINT, links are followed.
    const HANDLE file = ::CreateFileW(path.empty() ? L"." : Wide(path), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::u16string result = FinalPathOfHandle(file);
    ::CloseHandle(file);
    return result;
}

bool IsInsideOneFolder(const std::u16string& realPath, const std::u16string& realFolder) {
    if (realFolder.empty() || realPath.size() <= realFolder.size()) return false;
    const int length = static_cast<int>(realFolder.size());
    if (::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(realPath.data()), length,
                               reinterpret_cast<const wchar_t*>(realFolder.data()), length, TRUE) != CSTR_EQUAL)
        return false;
    return realFolder.back() == u'\\' || realPath[realFolder.size()] == u'\\';
}

}  // namespace

std::u16string RealPath(const std::u16string& path) {
    // What the store holds in the name of a protected folder is found where the store keeps it.
    return RealPathAt(VirtualStoreSeenPath(path));
}

bool IsInsideFolder(const std::u16string& realPath, const std::u16string& realFolder) {
    if (IsInsideOneFolder(realPath, realFolder)) return true;
    // A folder and its counterpart in the virtual store are one folder to the old program.
    const StoreLayers layers = VirtualStoreLayers(realFolder);
    if (layers.Empty()) return false;
    const std::u16string& other = SameName(layers.upper, realFolder) ? layers.lower : layers.upper;
    const std::u16string otherReal = RealPathAt(other);
    return IsInsideOneFolder(realPath, otherReal.empty() ? other : otherReal);
}

std::u16string NameBytesAsCodePage932(const std::u16string& name) { return name; }

std::string OsErrorText(int osError) {
    const DWORD code = static_cast<DWORD>(osError);
    // Reports are in English whatever language the system speaks, where it has English texts.
    for (const DWORD language : {static_cast<DWORD>(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), DWORD {0}}) {
        wchar_t* text = nullptr;
        const DWORD length = ::FormatMessageW(
            FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, code,
            language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::u16string message;
        if (length != 0 && text != nullptr) message.assign(reinterpret_cast<const char16_t*>(text), length);
        if (text != nullptr) ::LocalFree(text);
        while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' '))
            message.pop_back();
        if (!message.empty() && message.back() == u'.') message.pop_back();
        if (!message.empty()) return Utf16ToUtf8(message);
    }
    return "error " + std::to_string(code);
}

CFolderSearch::~CFolderSearch() { Close(); }

bool CFolderSearch::Start(const std::u16string& folderPrefix) {
    Close();
    m_strPrefix = folderPrefix;
    const std::u16string pattern = folderPrefix + u"*.*";
    // The search takes its pattern in a fixed path buffer; a longer one finds nothing.
    if (pattern.size() >= MAX_PATH) {
        m_errorCause = FileErrorCause::BadPath;
        m_nOsError = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    auto* state = new SearchState;
    const StoreLayers layers = VirtualStoreLayers(folderPrefix);
    DWORD error = NO_ERROR;
    bool started = false;
    if (!layers.Empty() && IsFolderAt(layers.upper)) {
        started = ListMerged(layers, state->merged, error);
    } else {
        // Without the store's folder, the protected folder's own (also when the store's path was given).
        const std::u16string searched = layers.Empty() ? pattern : layers.lower + u"*.*";
        state->find = ::FindFirstFileW(Wide(searched), &state->data);
        started = state->find != INVALID_HANDLE_VALUE;
        if (!started) error = ::GetLastError();
    }
    if (!started) {
        delete state;
        m_errorCause = CauseFromWin32Error(error);
        m_nOsError = static_cast<int>(error);
        return false;
    }
    m_errorCause = FileErrorCause::None;
    m_nOsError = 0;
    m_handle = state;
    m_bPending = state->find != INVALID_HANDLE_VALUE;
    return true;
}

bool CFolderSearch::Next(FolderEntry& entry) {
    auto* state = static_cast<SearchState*>(m_handle);
    if (state == nullptr) return false;
    if (state->find == INVALID_HANDLE_VALUE) {
        if (state->next >= state->merged.size()) return false;
        entry = state->merged[state->next++];
        return true;
    }
    if (m_bPending) {
        m_bPending = false;
        entry = EntryOf(state->data);
        return true;
    }
    if (!::FindNextFileW(state->find, &state->data)) return false;
    entry = EntryOf(state->data);
    return true;
}

void CFolderSearch::Close() noexcept {
    auto* state = static_cast<SearchState*>(m_handle);
    if (state != nullptr) {
        if (state->find != INVALID_HANDLE_VALUE) ::FindClose(state->find);
        delete state;
    }
    m_handle = nullptr;
    m_bPending = false;
}
