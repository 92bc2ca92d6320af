#include "export/ExportOutputFolder.h"

#include <vector>

#include "platform/FileSystem.h"

std::optional<ExportOutputRefusal> PrepareExportOutput(const std::u16string& folder) {
    // "name/" of a file does not exist as a path; the name itself does. A
    // drive's root keeps its separator: "C:" is the drive's current folder.
    std::u16string name = folder;
    const auto isSeparator = [](char16_t c) { return c == u'/' || c == kPathSeparator; };
    while (name.size() > 1 && isSeparator(name.back()) && !(name.size() == 3 && name[1] == u':')) name.pop_back();
    if (!PathExists(name)) {
        if (CreateFolder(folder)) return std::nullopt;
        return ExportOutputRefusal::NotCreated;
    }
    if (!IsExistingFolder(name)) return ExportOutputRefusal::NotAFolder;
    CFolderSearch search;
    if (!search.Start(folder)) return ExportOutputRefusal::NotListed;
    FolderEntry entry;
    while (search.Next(entry)) {
        if (entry.name != u"." && entry.name != u"..") return ExportOutputRefusal::NotEmpty;
    }
    return std::nullopt;
}

std::u16string EmptyExportOutput(const std::u16string& folder) {
    std::u16string notRemoved;
    std::vector<FolderEntry> entries;
    {
        CFolderSearch search;
        if (!search.Start(folder)) return folder;
        FolderEntry entry;
        while (search.Next(entry))
            if (entry.name != u"." && entry.name != u"..") entries.push_back(entry);
    }
    for (const FolderEntry& entry : entries) {
        const std::u16string path = folder + entry.name;
        bool removed = false;
        if (entry.isDirectory && !entry.isLink) {
            const std::u16string inside = EmptyExportOutput(path + kPathSeparator);
            if (notRemoved.empty()) notRemoved = inside;
            removed = inside.empty() && RemoveEmptyFolder(path);
        } else {
            // Windows removes a link to a folder as a folder, never what it leads to.
            removed = RemoveFile(path) || (entry.isLink && RemoveEmptyFolder(path));
        }
        if (!removed && notRemoved.empty()) notRemoved = path;
    }
    return notRemoved;
}
