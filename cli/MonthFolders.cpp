#include "cli/MonthFolders.h"

#include "platform/FileSystem.h"

namespace {

// year * 12 + month - 1 of a folder named YYYYMM, or -1.
int MonthIndex(const std::u16string& name) {
    if (name.size() != 6) return -1;
    int value = 0;
    for (char16_t c : name) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    const int year = value / 100;
    const int month = value % 100;
    if (year < 100 || month < 1 || month > 12) return -1;
    return year * 12 + month - 1;
}

}  // namespace

std::optional<MonthRange> FindMonthRange(const std::u16string& sourceFolder) {
    CFolderSearch search;
    if (!search.Start(sourceFolder)) return std::nullopt;
    int earliest = -1;
    int latest = -1;
    FolderEntry entry;
    while (search.Next(entry)) {
        if (!entry.isDirectory) continue;
        const int index = MonthIndex(entry.name);
        if (index < 0) continue;
        if (earliest < 0 || index < earliest) earliest = index;
        if (latest < 0 || index > latest) latest = index;
    }
    if (earliest < 0) return std::nullopt;
    MonthRange range;
    range.firstDay = VariantDate::FromDay(earliest / 12, earliest % 12 + 1, 1);
    // The day before the first of the following month.
    const int following = latest + 1;
    range.lastDay = VariantDate::FromDay(following / 12, following % 12 + 1, 1);
    if (range.lastDay.m_status == DateStatus::Valid) {
        range.lastDay.Add(DaySpan {-1.0, DateStatus::Valid});
    } else {
        range.lastDay = VariantDate::FromDay(9999, 12, 31);  // December 9999 has no following month
    }
    return range;
}
