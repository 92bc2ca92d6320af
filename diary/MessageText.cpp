#include "diary/MessageText.h"

#include <cstdio>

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
