#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

// How a name asked for was found in a folder's listing.
enum class NameForm {
    Exact,
    LetterCase,            // differing only in ASCII letter case, as Windows finds names
    UnicodeComposition,    // the same text composed or decomposed (a Mac writes names decomposed)
    CodePage932Bytes,      // the name's Shift-JIS bytes on disk (unzipped on Linux from a Japanese Windows)
    TrailingDotsOrSpaces,  // the name without its trailing dots and spaces, as Windows opens it
};

// Words for reports: a phrase for people, a key for scripts.
const char* NameFormText(NameForm form);
const char* NameFormKey(NameForm form);

// The names in one folder, found as Windows would find them on any file
// system, and as they arrive from other machines: the exact name, else one
// that differs from it only in ASCII letter case (a diary copied through a FAT
// stick or a zip may come back as "ROVANEL.DAT"), else the same text composed
// otherwise, else the name's Shift-JIS bytes, else the name without trailing
// dots and spaces.
class CFolderNames {
public:
    enum class State { NotLoaded, Listed, Missing, Unreadable };

    struct Match {
        std::u16string name;  // the name to use: the one found, else the one asked for
        bool listed = false;  // found in the listing
        bool isDirectory = false;
        bool isLink = false;
        NameForm form = NameForm::Exact;
        std::vector<std::u16string> others;  // names of the same form, passed over
    };

    // Lists the folder (folderPrefix ends with a separator, or is empty for the
    // working folder). Missing: there is no such folder; Unreadable: it exists
    // but cannot be searched (ErrorCause() and OsError() say why).
    State Load(const std::u16string& folderPrefix);

    // The first form above that finds a listed name; within a form the name
    // that equals the one asked for, else the first in byte order; else the
    // name itself unlisted.
    Match Find(const std::u16string& name) const;

    // Every listed name, in byte order.
    std::vector<FolderEntry> Entries() const;

    State GetState() const { return m_state; }
    const std::u16string& Prefix() const { return m_strPrefix; }
    FileErrorCause ErrorCause() const { return m_errorCause; }
    int OsError() const { return m_nOsError; }

private:
    using NameIndex = std::map<std::u16string, std::vector<FolderEntry>>;
    // The listed names by the key a form compares them by, made when first needed.
    const NameIndex& IndexOf(NameForm form) const;

    std::u16string m_strPrefix;
    State m_state = State::NotLoaded;
    FileErrorCause m_errorCause = FileErrorCause::None;
    int m_nOsError = 0;
    NameIndex m_byFoldedName;  // each list in byte order
    mutable NameIndex m_byComposedName;
    mutable NameIndex m_byCodePage932Name;
    mutable bool m_bComposedIndexed = false;
    mutable bool m_bCodePage932Indexed = false;
};

// The name with ASCII letters in lower case; other characters unchanged.
std::u16string FoldAsciiCase(std::u16string name);
