#pragma once

#include <string>
#include <string_view>

// The text in Unicode normalisation form C, the composed form Windows and
// Linux programs write names in; a Mac writes them decomposed (form D: ぶ as
// ふ and a separate voiced mark). Text that is no valid Unicode (a lone
// surrogate) comes back unchanged.
std::u16string ComposedForm(std::u16string_view text);
