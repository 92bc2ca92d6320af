/*
 * Brings text into Unicode's composed form NFC with utf8proc, so that "e" followed by U+0301
 * becomes the single U+00E9.
 */
#include "platform/UnicodeForm.h"

#include <cstdlib>
#include <utf8proc.h>

#include "platform/Utf16.h"
#include "platform/Utf8.h"

namespace {

bool IsPlainAscii(std::u16string_view text) {
    for (const char16_t unit : text) {
        if (unit >= 0x80) return false;
    }
    return true;
}

bool HasLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsSurrogatePairAt(text, i)) {
            // Steps over the pair's second half, which would otherwise look lone.
            ++i;
        } else if (IsSurrogate(text[i])) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::u16string ComposedForm(std::u16string_view text) {
    // ASCII is already composed, and a lone surrogate has no valid UTF-8 form, so both return
    // unchanged.
    if (IsPlainAscii(text) || HasLoneSurrogate(text)) return std::u16string(text);
    const std::string utf8 = Utf16ToUtf8(text);
    utf8proc_uint8_t* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
    if (composed == nullptr) return std::u16string(text);
    std::u16string result = Utf8ToUtf16(reinterpret_cast<const char*>(composed));
    std::free(composed);
    return result;
}
