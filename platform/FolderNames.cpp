#include "platform/FolderNames.h"

#include <algorithm>

std::u16string FoldAsciiCase(std::u16string name) {
    for (char16_t& c : name) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return name;
}

CFolderNames::State CFolderNames::Load(const std::u16string& folderPrefix) {
    m_strPrefix = folderPrefix;
    m_byFoldedName.clear();
    m_errorCause = FileErrorCause::None;
    m_nOsError = 0;
    CFolderSearch search;
    if (!search.Start(folderPrefix)) {
        m_errorCause = search.ErrorCause();
        m_nOsError = search.OsError();
        const std::u16string folder = folderPrefix.empty() ? std::u16string(u".") : folderPrefix;
        if (IsExistingFolder(folder)) {
            // Windows' search of an existing folder that holds nothing at all finds "no file".
            m_state = m_errorCause == FileErrorCause::FileNotFound ? State::Listed : State::Unreadable;
            if (m_state == State::Listed) {
                m_errorCause = FileErrorCause::None;
                m_nOsError = 0;
            }
        } else {
            std::u16string named = folder;
            while (named.size() > 1 && (named.back() == kPathSeparator || named.back() == u'/')) named.pop_back();
            // Something that is no folder where a folder belongs cannot be entered either.
            m_state = PathExists(named) ? State::Unreadable : State::Missing;
        }
        return m_state;
    }
    FolderEntry entry;
    while (search.Next(entry)) {
        if (entry.name == u"." || entry.name == u"..") continue;
        m_byFoldedName[FoldAsciiCase(entry.name)].push_back(entry);
    }
    for (auto& [folded, entries] : m_byFoldedName) {
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    }
    m_state = State::Listed;
    return m_state;
}

CFolderNames::Match CFolderNames::Find(const std::u16string& name) const {
    Match match;
    match.name = name;
    const auto found = m_byFoldedName.find(FoldAsciiCase(name));
    if (found == m_byFoldedName.end()) return match;
    const std::vector<FolderEntry>& entries = found->second;
    auto chosen = std::find_if(entries.begin(), entries.end(), [&](const FolderEntry& e) { return e.name == name; });
    if (chosen == entries.end()) chosen = entries.begin();
    match.name = chosen->name;
    match.listed = true;
    match.isDirectory = chosen->isDirectory;
    match.isLink = chosen->isLink;
    for (auto other = entries.begin(); other != entries.end(); ++other) {
        if (other != chosen) match.others.push_back(other->name);
    }
    return match;
}
