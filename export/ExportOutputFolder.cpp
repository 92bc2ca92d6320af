/*
 * Readies an export's output folder and empties it again. PrepareExportOutput accepts a folder
 * that it can create or that is already empty, and otherwise returns the refusal with its reason.
 * EmptyExportOutput deletes everything inside a folder, depth first, but leaves the folder itself.
 */
#include "export/ExportOutputFolder.h"

#include <vector>

#include "platform/FileSystem.h"

namespace {

RunRefusal OutputRefusal(RunRefusal::Kind kind, const std::u16string& folder) {
    RunRefusal refusal;
    refusal.kind = kind;
    refusal.path = folder;
    return refusal;
}

}  // namespace

std::optional<RunRefusal> PrepareExportOutput(const std::u16string& folder) {
    using Kind = RunRefusal::Kind;
    // "name/" of a file does not exist as a path; the name itself does. A
    // drive's root keeps its separator: "C:" is the drive's current folder.
    std::u16string name = folder;
    // "D:/out//" is tested as "D:/out", while "C:/" and a lone "/" stay as they are.
    const auto isSeparator = [](char16_t c) { return c == u'/' || c == kPathSeparator; };
    while (name.size() > 1 && isSeparator(name.back()) && !(name.size() == 3 && name[1] == u':')) name.pop_back();
    if (!PathExists(name)) {
        if (CreateFolder(folder)) return std::nullopt;
        return OutputRefusal(Kind::OutputNotCreated, folder);
    }
    if (!IsExistingFolder(name)) return OutputRefusal(Kind::OutputIsFile, folder);
    CFolderSearch search;
    if (!search.Start(folder)) return OutputRefusal(Kind::OutputNotListed, folder);
    FolderEntry entry;
    while (search.Next(entry)) {
        // The first real entry is enough to refuse; "." and ".." are listed even in an empty
        // folder.
        if (entry.name != u"." && entry.name != u"..") return OutputRefusal(Kind::OutputInUse, folder);
    }
    return std::nullopt;
}

// Returns the first path that could not be removed, or an empty string when all went. The folder
// text must end in a separator, as names are joined directly to it.
std::u16string EmptyExportOutput(const std::u16string& folder) {
    std::u16string notRemoved;
    std::vector<FolderEntry> entries;
    {
        // The listing is completed and its search ended before anything is deleted, so the
        // deletions cannot disturb it or meet a folder still held open.
        CFolderSearch search;
        if (!search.Start(folder)) return folder;
        FolderEntry entry;
        while (search.Next(entry))
            if (entry.name != u"." && entry.name != u"..") entries.push_back(entry);
    }
    for (const FolderEntry& entry : entries) {
        const std::u16string path = folder + entry.name;
        bool removed = false;
        // A link is never entered, or the files it leads to would be deleted.
        if (entry.isDirectory && !entry.isLink) {
            const std::u16string inside = EmptyExportOutput(path + kPathSeparator);
            // Only the first failure is kept, but the loop goes on and removes what it can.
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
