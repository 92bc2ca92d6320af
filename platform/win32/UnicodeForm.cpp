/*
 * Puts UTF-16 text into Unicode's composed form, where a letter and its combining accent become
 * one character if such a character exists. The system function is looked up at run time, and
 * ComposedForm returns the text unchanged when the lookup or the conversion fails, so a caller
 * sees no sign of failure.
 */
#include "platform/UnicodeForm.h"

#include <windows.h>

namespace {

using NormalizeStringFunction = int(WINAPI*)(int, LPCWSTR, int, LPWSTR, int);

// Looked up when first needed: the function came with Windows Vista.
NormalizeStringFunction FindNormalizeString() {
    HMODULE module = ::LoadLibraryW(L"normaliz.dll");
    if (module == nullptr) return nullptr;
    return reinterpret_cast<NormalizeStringFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "NormalizeString")));
}

constexpr int kNormalizationC = 1;

}  // namespace

std::u16string ComposedForm(std::u16string_view text) {
    // The lookup runs once; its module stays loaded so that the kept pointer remains valid.
    static const NormalizeStringFunction normalize = FindNormalizeString();
    if (normalize == nullptr || text.empty()) return std::u16string(text);
    const auto* source = reinterpret_cast<LPCWSTR>(text.data());
    const int length = static_cast<int>(text.size());
    int room = normalize(kNormalizationC, source, length, nullptr, 0);
    // The first answer is an estimate; a larger need is reported and tried again.
    for (int attempt = 0; attempt < 3 && room > 0; ++attempt) {
        std::u16string result(static_cast<std::size_t>(room), u'\0');
        const int written = normalize(kNormalizationC, source, length, reinterpret_cast<LPWSTR>(result.data()), room);
        if (written > 0) {
            result.resize(static_cast<std::size_t>(written));
            return result;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        // Too small a buffer gives the needed size negated: -12 makes the next try use 12 units.
        room = -written;
    }
    return std::u16string(text);
}
