#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "diary/VariantDate.h"

// A message of diary/Messages.h with its %1, %2... replaced by the values, in order.
std::u16string FillMessage(std::u16string_view text, std::initializer_list<std::u16string_view> values);

// A day as the dialog's pickers show it and the messages name it: 2023年12月01日.
std::u16string PickerDateText(const VariantDate& day);
