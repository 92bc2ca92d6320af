/*
 * Carries a date between a picker control and a VariantDate, field by field through SYSTEMTIME and
 * SystemTime.
 */
#include "app/PickerDate.h"

void ReadPickerDate(const CDateTimeCtrl& picker, VariantDate& target) {
    SYSTEMTIME time {};
    switch (picker.GetTime(time)) {
    case GDT_VALID: {
        SystemTime fields;
        fields.wYear = time.wYear;
        fields.wMonth = time.wMonth;
        fields.wDayOfWeek = time.wDayOfWeek;
        fields.wDay = time.wDay;
        fields.wHour = time.wHour;
        fields.wMinute = time.wMinute;
        fields.wSecond = time.wSecond;
        fields.wMilliseconds = time.wMilliseconds;
        VariantDate date;
        date.FromFields(fields);
        target = date;
        break;
    }
    // Only the status changes here and below: the date already in target stays, so m_status has to
    // be looked at first.
    case GDT_NONE: target.m_status = DateStatus::Null; break;
    default: target.m_status = DateStatus::Invalid; break;
    }
}

bool SetPickerDate(CDateTimeCtrl& picker, const VariantDate& date) {
    SystemTime fields;
    // A date that yields no fields leaves the picker as it was.
    if (!date.ToFields(fields)) return false;
    // Milliseconds are not copied, so they stay zero.
    SYSTEMTIME time {};
    time.wYear = fields.wYear;
    time.wMonth = fields.wMonth;
    time.wDayOfWeek = fields.wDayOfWeek;
    time.wDay = fields.wDay;
    time.wHour = fields.wHour;
    time.wMinute = fields.wMinute;
    time.wSecond = fields.wSecond;
    return picker.SetTime(time);
}
