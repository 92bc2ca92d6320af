/*
 * Lists one folder once and answers name lookups from that listing, so a name resolves alike
 * whatever the file system's own case rules. Load fills an index keyed by lower-cased name; Find
 * tries it first, then the composed, code page 932 and trailing-dot forms, stopping at the first
 * key present. Two of the indexes are built by the first lookup that needs them and kept until the
 * next Load, so even the const Find writes to shared state.
 */
#include "platform/FolderNames.h"

#include <algorithm>
#include <optional>

#include "platform/UnicodeForm.h"

namespace {

bool IsPlainAscii(const std::u16string& name) {
    return std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; });
}

// A name made only of dots and spaces comes out empty, which Find rules out before searching.
std::u16string WithoutTrailingDotsAndSpaces(std::u16string name) {
    while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.pop_back();
    return name;
}

}  // namespace

const char* NameFormText(NameForm form) {
    switch (form) {
    case NameForm::Exact: return "exactly";
    case NameForm::LetterCase: return "in other letter case";
    case NameForm::UnicodeComposition: return "its text composed otherwise, as a Mac writes names";
    case NameForm::CodePage932Bytes: return "its Shift-JIS bytes, as unzipped from a Japanese Windows";
    case NameForm::TrailingDotsOrSpaces: return "without its trailing dots and spaces, as Windows opens it";
    }
    return "unknown";
}

const char* NameFormKey(NameForm form) {
    switch (form) {
    case NameForm::Exact: return "exact";
    case NameForm::LetterCase: return "letterCase";
    case NameForm::UnicodeComposition: return "unicodeComposition";
    case NameForm::CodePage932Bytes: return "shiftJisBytes";
    case NameForm::TrailingDotsOrSpaces: return "trailingDotsOrSpaces";
    }
    return "unknown";
}

std::u16string FoldAsciiCase(std::u16string name) {
    for (char16_t& c : name) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return name;
}

CFolderNames::State CFolderNames::Load(const std::u16string& folderPrefix) {
    m_strPrefix = folderPrefix;
    m_byFoldedName.clear();
    m_byComposedName.clear();
    m_byCodePage932Name.clear();
    // Reset together with the maps: a flag left true would make Find search an emptied index
    // instead of building it from the new listing.
    m_bComposedIndexed = false;
    m_bCodePage932Indexed = false;
    m_errorCause = FileErrorCause::None;
    m_nOsError = 0;
    CFolderSearch search;
    if (!search.Start(folderPrefix)) {
        m_errorCause = search.ErrorCause();
        m_nOsError = search.OsError();
        // An empty prefix means the working folder, which the existence tests need spelled out.
        const std::u16string folder = folderPrefix.empty() ? std::u16string(u".") : folderPrefix;
        if (IsExistingFolder(folder)) {
            // Windows' search of an existing folder that holds nothing at all finds "no file".
            m_state = m_errorCause == FileErrorCause::FileNotFound ? State::Listed : State::Unreadable;
            if (m_state == State::Listed) {
                m_errorCause = FileErrorCause::None;
                m_nOsError = 0;
            }
        } else {
            // Trailing separators come off so that a plain file "x" is recognised when asked for
            // as "x/"; the last character stays, which keeps a root "/" intact.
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
    // Names under one key differ only in ASCII letter case. Sorting them makes the fallback choice
    // in Find independent of the order the platform lists them in.
    for (auto& [folded, entries] : m_byFoldedName) {
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    }
    m_state = State::Listed;
    return m_state;
}

std::vector<FolderEntry> CFolderNames::Entries() const {
    std::vector<FolderEntry> entries;
    for (const auto& [folded, named] : m_byFoldedName) entries.insert(entries.end(), named.begin(), named.end());
    // The map runs in folded order, "a" before "B"; by name "B" comes first.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

const CFolderNames::NameIndex& CFolderNames::IndexOf(NameForm form) const {
    // Entries() is sorted, so each list fills in name order and needs no sort of its own.
    if (form == NameForm::UnicodeComposition && !m_bComposedIndexed) {
        for (const FolderEntry& entry : Entries())
            m_byComposedName[FoldAsciiCase(ComposedForm(entry.name))].push_back(entry);
        m_bComposedIndexed = true;
    }
    if (form == NameForm::CodePage932Bytes && !m_bCodePage932Indexed) {
        for (const FolderEntry& entry : Entries()) {
            const std::u16string text = NameBytesAsCodePage932(entry.name);
            // Names the conversion leaves unchanged are skipped; the folded index already holds
            // them.
            if (text != entry.name) m_byCodePage932Name[FoldAsciiCase(text)].push_back(entry);
        }
        m_bCodePage932Indexed = true;
    }
    switch (form) {
    case NameForm::UnicodeComposition: return m_byComposedName;
    case NameForm::CodePage932Bytes: return m_byCodePage932Name;
    default: return m_byFoldedName;
    }
}

CFolderNames::Match CFolderNames::Find(const std::u16string& name) const {
    Match match;
    match.name = name;
    // The names of one key, the one whose form equals the name asked for first.
    auto findIn = [&](NameForm form, const std::u16string& key, auto isSame) -> bool {
        const NameIndex& index = IndexOf(form);
        const auto found = index.find(FoldAsciiCase(key));
        if (found == index.end()) return false;
        const std::vector<FolderEntry>& entries = found->second;
        auto chosen = std::find_if(entries.begin(), entries.end(), isSame);
        // With "ROVANEL.DAT" and "rovanel.dat" listed, asking for "Rovanel.dat" equals neither:
        // the first is used and the second goes into others.
        if (chosen == entries.end()) chosen = entries.begin();
        match.name = chosen->name;
        match.listed = true;
        match.isDirectory = chosen->isDirectory;
        match.isLink = chosen->isLink;
        match.form = form;
        for (auto other = entries.begin(); other != entries.end(); ++other) {
            if (other != chosen) match.others.push_back(other->name);
        }
        return true;
    };

    if (findIn(NameForm::Exact, name, [&](const FolderEntry& e) { return e.name == name; })) {
        // The folded key matches in any letter case, so Exact holds only when the name found is
        // identical.
        if (match.name != name) match.form = NameForm::LetterCase;
        return match;
    }
    // An ASCII name is its own composed form, so a plain name that is missing costs no index
    // building.
    if (!IsPlainAscii(name)) {
        const std::u16string composed = ComposedForm(name);
        if (findIn(NameForm::UnicodeComposition, composed,
                   [&](const FolderEntry& e) { return ComposedForm(e.name) == composed; }))
            return match;
        if (findIn(NameForm::CodePage932Bytes, name,
                   [&](const FolderEntry& e) { return NameBytesAsCodePage932(e.name) == name; }))
            return match;
    }
    // Only the name asked for is stripped: "notes." finds a listed "notes", but "notes" does not
    // find a listed "notes.".
    const std::u16string stripped = WithoutTrailingDotsAndSpaces(name);
    if (!stripped.empty() && stripped != name &&
        findIn(NameForm::TrailingDotsOrSpaces, stripped, [&](const FolderEntry& e) { return e.name == stripped; }))
        return match;
    return match;
}
