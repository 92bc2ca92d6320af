#pragma once

#include <set>
#include <string>

// Attachment names made safe to create on Windows and on Linux alike, within
// one folder: no reserved device name (CON, NUL, COM1...), none of \ / : * ? " < > |
// nor a control character, no trailing dot or space, not too long for either
// system, and no two names that differ only in letter case.
class CSafeFileNames {
public:
    // The name to create for original; the original itself when it is safe and
    // not yet taken in this folder.
    std::u16string Claim(const std::u16string& original);

private:
    std::set<std::u16string> m_taken;  // case-folded
};

// The name with every character unsafe on either system replaced and a
// reserved device name prefixed; without regard to other names.
std::u16string SafeFileName(const std::u16string& original);
// Letters folded as Windows compares file names (ASCII, Latin-1, Greek,
// Cyrillic and full-width Latin), for finding names that would collide.
std::u16string FoldFileNameCase(const std::u16string& name);
