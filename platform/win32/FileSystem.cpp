#include "platform/FileSystem.h"

#include <windows.h>
#include <shlwapi.h>

namespace {

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

struct SearchState {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data {};
};

FolderEntry EntryOf(const WIN32_FIND_DATAW& data) {
    FolderEntry entry;
    entry.name = reinterpret_cast<const char16_t*>(data.cFileName);
    entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return entry;
}

}  // namespace

bool PathExists(const std::u16string& path) { return !path.empty() && ::PathFileExistsW(Wide(path)) != FALSE; }

bool IsExistingFolder(const std::u16string& path) {
    if (path.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(Wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolder(const std::u16string& path) { return ::CreateDirectoryW(Wide(path), nullptr) != FALSE; }

bool RemoveFile(const std::u16string& path) { return ::DeleteFileW(Wide(path)) != FALSE; }

bool IsPathOpenable(const std::u16string& path) { return path.size() < MAX_PATH; }

CFolderSearch::~CFolderSearch() { Close(); }

bool CFolderSearch::Start(const std::u16string& folderPrefix) {
    Close();
    m_strPrefix = folderPrefix;
    const std::u16string pattern = folderPrefix + u"*.*";
    // The search takes its pattern in a fixed path buffer; a longer one finds nothing.
    if (pattern.size() >= MAX_PATH) return false;
    auto* state = new SearchState;
    state->find = ::FindFirstFileW(Wide(pattern), &state->data);
    if (state->find == INVALID_HANDLE_VALUE) {
        delete state;
        return false;
    }
    m_handle = state;
    m_bPending = true;
    return true;
}

bool CFolderSearch::Next(FolderEntry& entry) {
    auto* state = static_cast<SearchState*>(m_handle);
    if (state == nullptr) return false;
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
        ::FindClose(state->find);
        delete state;
    }
    m_handle = nullptr;
    m_bPending = false;
}
