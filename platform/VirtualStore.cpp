#include "platform/VirtualStore.h"

namespace {

char16_t Folded(char16_t c) {
    if (c == u'/') return u'\\';
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The rest of path after folder ("" for the folder itself, else starting with
// a separator); false when path does not lie in folder.
bool RestAfter(const std::u16string& path, std::u16string folder, std::u16string& rest) {
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
    if (folder.empty() || path.size() < folder.size()) return false;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        if (Folded(path[i]) != Folded(folder[i])) return false;
    }
    if (path.size() > folder.size() && Folded(path[folder.size()]) != u'\\') return false;
    rest = path.substr(folder.size());
    return true;
}

// "C:\Program Files" without its drive, as the store names it: "\Program Files".
bool WithoutDrive(const std::u16string& path, std::u16string& rest) {
    if (path.size() < 3 || path[1] != u':' || Folded(path[2]) != u'\\') return false;
    rest = path.substr(2);
    return true;
}

}  // namespace

StoreLayers StoreLayersIn(const std::u16string& path, const std::vector<std::u16string>& protectedFolders,
                          const std::u16string& store) {
    StoreLayers layers;
    if (store.empty()) return layers;
    std::u16string storeRoot = store;
    while (!storeRoot.empty() && (storeRoot.back() == u'\\' || storeRoot.back() == u'/')) storeRoot.pop_back();
    std::u16string rest;
    for (const std::u16string& folder : protectedFolders) {
        std::u16string undriven;
        if (RestAfter(path, folder, rest) && WithoutDrive(path, undriven)) {
            layers.upper = storeRoot + undriven;
            layers.lower = path;
            return layers;
        }
    }
    if (RestAfter(path, storeRoot, rest) && !rest.empty()) {
        // The protected folder the store's path stands for, on the drive those folders are on.
        for (const std::u16string& folder : protectedFolders) {
            std::u16string inside;
            std::u16string undriven;
            if (!WithoutDrive(folder, undriven) || !RestAfter(rest, undriven, inside)) continue;
            layers.upper = path;
            layers.lower = folder.substr(0, 2) + rest;
            return layers;
        }
    }
    return layers;
}

#ifndef _WIN32
StoreLayers VirtualStoreLayers(const std::u16string&) { return {}; }
std::u16string VirtualStoreSeenPath(const std::u16string& path) { return path; }
#endif
