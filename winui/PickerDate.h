#pragma once

#include "diary/VariantDate.h"
#include "winui/Controls.h"

// Reads a date picker's date and time of day into target: Valid (or Invalid
// when the fields are no date), Null when the picker holds no date, Invalid when
// it fails. The value is kept when there is no date to take.
void ReadPickerDate(const CDateTimeCtrl& picker, VariantDate& target);

// The picker's date as a run's request takes it: ReadPickerDate into a date of no value.
VariantDate PickerDate(const CDateTimeCtrl& picker);

// Sets a picker to a Valid date, its time of day included; false when the
// date has no calendar fields or the picker refuses it.
bool SetPickerDate(CDateTimeCtrl& picker, const VariantDate& date);
