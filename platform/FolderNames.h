#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

// The names in one folder, found as Windows finds them on any file system: the
// exact name, else one that differs from it only in ASCII letter case (a diary
// copied through a FAT stick or a zip may come back as "ROVANEL.DAT").
class CFolderNames {
public:
    enum class State { NotLoaded, Listed, Missing, Unreadable };

    struct Match {
        std::u16string name;  // the name to use: the one found, else the one asked for
        bool listed = false;  // found in the listing
        bool isDirectory = false;
        bool isLink = false;
        std::vector<std::u16string> others;  // names differing only in case, passed over
    };

    // Lists the folder (folderPrefix ends with a separator, or is empty for the
    // working folder). Missing: there is no such folder; Unreadable: it exists
    // but cannot be searched (ErrorCause() and OsError() say why).
    State Load(const std::u16string& folderPrefix);

    // The exact name when listed, else the first listed name in byte order that
    // equals it but for ASCII letter case, else the name itself unlisted.
    Match Find(const std::u16string& name) const;

    State GetState() const { return m_state; }
    const std::u16string& Prefix() const { return m_strPrefix; }
    FileErrorCause ErrorCause() const { return m_errorCause; }
    int OsError() const { return m_nOsError; }

private:
    std::u16string m_strPrefix;
    State m_state = State::NotLoaded;
    FileErrorCause m_errorCause = FileErrorCause::None;
    int m_nOsError = 0;
    std::map<std::u16string, std::vector<FolderEntry>> m_byFoldedName;  // each list in byte order
};

// The name with ASCII letters in lower case; other characters unchanged.
std::u16string FoldAsciiCase(std::u16string name);
