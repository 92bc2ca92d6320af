#include "cli/MonthFolders.h"

#include <algorithm>
#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "source/SourceFolder.h"

std::optional<MonthRange> FindMonthRange(const std::u16string& sourceFolder) {
    CFolderSearch search;
    if (!search.Start(sourceFolder)) return std::nullopt;
    int earliest = -1;
    int latest = -1;
    FolderEntry entry;
    while (search.Next(entry)) {
        if (!entry.isDirectory) continue;
        const int index = MonthIndexOfFolderName(entry.name);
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

std::optional<MonthRange> ResolveDayRange(const CommandOptions& options, std::string& refusal) {
    MonthRange range;
    if (!options.from || !options.to) {
        const auto months = FindMonthRange(options.sourceFolder);
        if (!months) {
            refusal = "no month folder (YYYYMM) in " + Utf16ToUtf8(options.sourceFolder) +
                      " to take the range from; give --from and --to";
            return std::nullopt;
        }
        range = *months;
    }
    if (options.from) range.firstDay = *options.from;
    if (options.to) range.lastDay = *options.to;
    if (range.lastDay.IsBefore(range.firstDay)) {
        refusal = "the first day " + FormatDay(range.firstDay) + " is after the last day " + FormatDay(range.lastDay);
        return std::nullopt;
    }
    return range;
}

std::vector<VariantDate> FindDayFiles(const std::u16string& sourceFolder) {
    std::vector<int> months;
    {
        CFolderSearch search;
        if (!search.Start(sourceFolder)) return {};
        FolderEntry entry;
        while (search.Next(entry)) {
            const int index = entry.isDirectory ? MonthIndexOfFolderName(entry.name) : -1;
            if (index >= 0) months.push_back(index);
        }
    }
    std::vector<VariantDate> days;
    for (const int index : months) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d%02d", index / 12, index % 12 + 1);
        CFolderSearch search;
        if (!search.Start(sourceFolder + Utf8ToUtf16(name) + kPathSeparator)) continue;
        FolderEntry entry;
        while (search.Next(entry)) {
            const int dayNumber = entry.isDirectory ? -1 : DayNumberOfFileName(entry.name);
            if (dayNumber < 0) continue;
            const VariantDate day = VariantDate::FromDay(index / 12, index % 12 + 1, dayNumber);
            if (day.m_status == DateStatus::Valid) days.push_back(day);
        }
    }
    std::sort(days.begin(), days.end(), [](const VariantDate& a, const VariantDate& b) { return a.IsBefore(b); });
    return days;
}
