/*
 * Carries dates between a date picker and VariantDate by copying calendar fields between the
 * system's structure and the core's, with the picker's answer deciding the status of the date
 * read.
 */
#include "winui/PickerDate.h"

namespace {

// The calendar fields, from the system's layout to the core's or back: the same eight fields.
template <typename From, typename To>
To CopyFields(const From& from) {
    To to {};
    to.wYear = from.wYear;
    to.wMonth = from.wMonth;
    to.wDayOfWeek = from.wDayOfWeek;
    to.wDay = from.wDay;
    to.wHour = from.wHour;
    to.wMinute = from.wMinute;
    to.wSecond = from.wSecond;
    to.wMilliseconds = from.wMilliseconds;
    return to;
}

}  // namespace

void ReadPickerDate(const CDateTimeCtrl& picker, VariantDate& target) {
    SYSTEMTIME time {};
    switch (picker.GetTime(time)) {
    case GDT_VALID: {
        VariantDate date;
        date.FromFields(CopyFields<SYSTEMTIME, SystemTime>(time));
        target = date;
        break;
    }
    // Only the status changes here and in the default case, so a caller must check it before using
    // the value.
    case GDT_NONE: target.m_status = DateStatus::Null; break;
    default: target.m_status = DateStatus::Invalid; break;
    }
}

bool SetPickerDate(CDateTimeCtrl& picker, const VariantDate& date) {
    SystemTime fields;
    if (!date.ToFields(fields)) return false;
    return picker.SetTime(CopyFields<SystemTime, SYSTEMTIME>(fields));
}

VariantDate PickerDate(const CDateTimeCtrl& picker) {
    // Starting from a fresh date means that no value from an earlier reading can remain behind a
    // Null or Invalid status.
    VariantDate date;
    ReadPickerDate(picker, date);
    return date;
}
