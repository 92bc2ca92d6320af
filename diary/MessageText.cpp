#include "diary/MessageText.h"

#include <cstdio>

std::u16string FillMessage(std::u16string_view text, std::initializer_list<std::u16string_view> values) {
    std::u16string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9';
        const std::size_t index = placeholder ? static_cast<std::size_t>(text[i + 1] - u'1') : values.size();
        if (index < values.size()) {
            filled += *(values.begin() + index);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

namespace {

std::u16string Digits(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

std::u16string PickerDateText(const VariantDate& day) {
    return Digits(day.Year(), 4) + u"年" + Digits(day.Month(), 2) + u"月" + Digits(day.Day(), 2) + u"日";
}
