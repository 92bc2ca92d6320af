/*
 * Collects names from disk in two ways: NamesIn looks at one level and takes an error as the end
 * of the list, while Listing walks the whole tree and lets filesystem errors throw.
 */
#include "tests/support/FolderListing.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        // u8string yields char8_t units, which must be copied into a plain string.
        const std::u8string name = it->path().filename().u8string();
        names.emplace(name.begin(), name.end());
    }
    return names;
}

std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(item.path(), root).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}
