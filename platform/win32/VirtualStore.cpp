/*
 * Finds the two places a path under a protected system folder can stand for, the folder itself and
 * the user's VirtualStore, and picks the one to be seen. The folders come from environment
 * variables and the pairing from StoreLayersIn.
 */
#include "platform/VirtualStore.h"

#include <windows.h>

namespace {

std::u16string Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    // When the value does not fit, the call returns the size it needs, not a length, so such a
    // value counts as unset.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(value), length);
}

}  // namespace

StoreLayers VirtualStoreLayers(const std::u16string& path) {
    // Read each time, cheaply: a test may point them elsewhere.
    const std::u16string localAppData = Environment(L"LOCALAPPDATA");
    if (localAppData.empty()) return {};
    std::vector<std::u16string> protectedFolders;
    for (const wchar_t* name :
         {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"ProgramData", L"SystemRoot"}) {
        std::u16string folder = Environment(name);
        if (!folder.empty()) protectedFolders.push_back(std::move(folder));
    }
    return StoreLayersIn(path, protectedFolders, localAppData + u"\\VirtualStore");
}

std::u16string VirtualStoreSeenPath(const std::u16string& path) {
    const StoreLayers layers = VirtualStoreLayers(path);
    if (layers.Empty()) return path;
    // The store's copy hides the one below it; if its attributes cannot be read, the lower path is
    // given.
    const bool inStore = ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(layers.upper.c_str())) !=
                         INVALID_FILE_ATTRIBUTES;
    return inStore ? layers.upper : layers.lower;
}
