/*
 * Turns arbitrary attachment names into names that can be created in one folder without clashing.
 * SafeFileName cleans a name by itself: characters first, then the trailing end, device names and
 * length. Claim then adds a number while the case-folded name is already in m_taken, and records
 * the one it gives out. That set lives as long as the object, so each folder needs its own
 * CSafeFileNames.
 */
#include "export/SafeFileNames.h"

#include <string_view>

#include "platform/Utf16.h"
#include "platform/Utf8.h"

namespace {

constexpr char16_t kReplacement = u'_';
// Linux allows 255 bytes a name; room is kept for the " (N)" of a duplicate.
constexpr std::size_t kMaxNameBytes = 240;

bool IsUnsafeCharacter(char16_t c) {
    return c < 0x20 || c == 0x7F || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
}

bool IsReservedDeviceName(const std::u16string& name) {
    // Windows reserves these with any extension and in any letter case.
    std::u16string stem = name.substr(0, name.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') stem.pop_back();
    // Upper-cased for the comparison: "con .txt" has the stem "con " before its first dot, loses
    // the space and matches as "CON".
    std::string ascii;
    for (const char16_t c : stem) {
        if (c >= 0x80) return false;
        ascii += static_cast<char>(c >= u'a' && c <= u'z' ? c - 0x20 : c);
    }
    if (ascii == "CON" || ascii == "PRN" || ascii == "AUX" || ascii == "NUL" || ascii == "CONIN$" || ascii == "CONOUT$")
        return true;
    // The length test keeps longer names out: "COM1" matches, "COM10" does not.
    return ascii.size() == 4 && (ascii.compare(0, 3, "COM") == 0 || ascii.compare(0, 3, "LPT") == 0) &&
           ascii[3] >= '0' && ascii[3] <= '9';
}

// The number goes before the last extension: "photo.jpg" with 2 becomes "photo (2).jpg". A name
// whose only dot is its first character counts as having no extension, so ".profile" becomes
// ".profile (2)".
std::u16string WithNumber(const std::u16string& name, int number) {
    const std::size_t dot = name.rfind(u'.');
    const std::size_t split = dot == std::u16string::npos || dot == 0 ? name.size() : dot;
    return name.substr(0, split) + u" (" + Utf8ToUtf16(std::to_string(number)) + u")" + name.substr(split);
}

// Cuts the part before the extension until the UTF-8 name fits, never inside a surrogate pair.
std::u16string Shortened(const std::u16string& name) {
    if (Utf16ToUtf8(name).size() <= kMaxNameBytes) return name;
    const std::size_t dot = name.rfind(u'.');
    // An ending longer than 16 units, its dot included, is treated as part of the stem and may be
    // cut.
    std::u16string extension = dot != std::u16string::npos && name.size() - dot <= 16 ? name.substr(dot) : u"";
    std::u16string stem = name.substr(0, name.size() - extension.size());
    while (!stem.empty() && Utf16ToUtf8(stem + extension).size() > kMaxNameBytes) {
        stem.pop_back();
        // SafeFileName leaves only whole pairs, so a high surrogate at the end has just lost its
        // low half and must go too.
        if (!stem.empty() && IsHighSurrogate(stem.back())) stem.pop_back();
    }
    return stem + extension;
}

}  // namespace

std::u16string FoldFileNameCase(const std::u16string& name) {
    std::u16string folded = name;
    for (char16_t& c : folded) {
        // Capitals lie 0x20 below their small letters here, as A (0x41) and a (0x61); 0xD7 is the
        // multiplication sign, which has no case. The range from 0x400 lies 0x50 below instead:
        // 0x401 folds to 0x451.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
            (c >= 0x410 && c <= 0x42F))
            c = static_cast<char16_t>(c + 0x20);
        else if (c >= 0x400 && c <= 0x40F)
            c = static_cast<char16_t>(c + 0x50);
        else if (c >= 0xFF21 && c <= 0xFF3A)
            c = static_cast<char16_t>(c + 0x20);
    }
    return folded;
}

std::u16string SafeFileName(const std::u16string& original) {
    std::u16string name;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const char16_t c = original[i];
        if (IsSurrogatePairAt(original, i)) {
            name += c;
            name += original[++i];
        } else if (IsSurrogate(c) || IsUnsafeCharacter(c)) {
            name += kReplacement;  // a lone surrogate has no UTF-8 name on Linux
        } else {
            name += c;
        }
    }
    // Windows drops a trailing dot or space, so the name would not be the one written.
    for (std::size_t end = name.size(); end > 0 && (name[end - 1] == u'.' || name[end - 1] == u' '); --end)
        name[end - 1] = kReplacement;
    if (name.empty()) name = std::u16string(1, kReplacement);
    // Comes after the trailing characters are replaced: "NUL." is "NUL_" by now and needs no
    // prefix, while "nul.txt" becomes "_nul.txt". Shortening is last, as the prefix adds a byte.
    if (IsReservedDeviceName(name)) name.insert(name.begin(), kReplacement);
    return Shortened(name);
}

std::u16string CSafeFileNames::Claim(const std::u16string& original) {
    const std::u16string safe = SafeFileName(original);
    std::u16string candidate = safe;
    // Numbers are put on the safe name, not on the last candidate: after "A.txt", "a.txt" gives "a
    // (2).txt", and if that is taken, "a (3).txt".
    for (int number = 2; m_taken.count(FoldFileNameCase(candidate)) != 0; ++number)
        candidate = WithNumber(safe, number);
    m_taken.insert(FoldFileNameCase(candidate));
    return candidate;
}
