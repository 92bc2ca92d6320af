#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "diary/VariantDate.h"

// text with its %1, %2... replaced by the values, in order; a placeholder
// without a value stays as it is.
template <typename Char>
std::basic_string<Char> FillPlaceholders(std::basic_string_view<Char> text,
                                         std::initializer_list<std::basic_string_view<Char>> values) {
    std::basic_string<Char> filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == Char('%') && i + 1 < text.size() && text[i + 1] >= Char('1') &&
                                 text[i + 1] <= Char('9');
        const std::size_t index = placeholder ? static_cast<std::size_t>(text[i + 1] - Char('1')) : values.size();
        if (index < values.size()) {
            filled += *(values.begin() + index);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

// A message of diary/Messages.h with its %1, %2... replaced by the values, in order.
inline std::u16string FillMessage(std::u16string_view text, std::initializer_list<std::u16string_view> values) {
    return FillPlaceholders(text, values);
}

// A day as the dialog's pickers show it and the messages name it: 2023年12月01日.
std::u16string PickerDateText(const VariantDate& day);
