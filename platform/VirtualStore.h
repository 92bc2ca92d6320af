#pragma once

#include <string>
#include <vector>

// Windows (Vista and later) sends what an old program without a manifest
// writes into a protected folder (Program Files, the Windows folder,
// ProgramData) to the user's own %LOCALAPPDATA%\VirtualStore, and shows that
// program the two as one folder, the store's file winning. A diary kept under
// Program Files therefore lies partly, or wholly, in the store. What this
// program reads, it reads as the old program saw it: a folder and its
// counterpart in the store, merged.

// The two places a path stands for: the store's (upper, it wins) and the
// protected folder's (lower). Both empty when the path lies in neither.
struct StoreLayers {
    std::u16string upper;
    std::u16string lower;

    bool Empty() const { return upper.empty(); }
};

// The layers of path, whichever of the two places it names. The protected
// folders are given ("C:\Program Files", no separator at the end) and so is
// the store ("C:\Users\hanako\AppData\Local\VirtualStore"); letter case is not
// told apart, and "/" is taken as "\".
StoreLayers StoreLayersIn(const std::u16string& path, const std::vector<std::u16string>& protectedFolders,
                          const std::u16string& store);

// The layers of path on this system: on Windows, its protected folders and the
// user's store as the environment names them; nothing elsewhere.
StoreLayers VirtualStoreLayers(const std::u16string& path);

// The place the old program would open for path: the store's, when something
// stands there, else the protected folder's; path itself when it lies in
// neither (always, elsewhere than Windows).
std::u16string VirtualStoreSeenPath(const std::u16string& path);
