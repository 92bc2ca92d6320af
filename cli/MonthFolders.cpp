/*
 * Works out the days a command covers and lists the days that have a file in the source folder.
 * ResolveDayRange asks the month folders only when an option leaves an end open. FindDayFiles goes
 * in two passes, first over the month folders and then over the files in each, and neither
 * function keeps state between calls.
 */
#include "cli/MonthFolders.h"

#include <algorithm>
#include <cstdio>

#include "cli/Texts.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "source/SourceFolder.h"

std::optional<MonthRange> ResolveDayRange(const CommandOptions& options, std::string& refusal) {
    MonthRange range;
    if (!options.from || !options.to) {
        const auto months = FindMonthRange(options.sourceFolder);
        if (!months) {
            refusal = Fill(Texts().noMonthFolder, {Utf16ToUtf8(options.sourceFolder)});
            return std::nullopt;
        }
        range = *months;
    }
    if (options.from) range.firstDay = *options.from;
    if (options.to) range.lastDay = *options.to;
    // Checked after the options have replaced their ends, since one given end can pass the other
    // one found; equal days make a range of one day.
    if (range.lastDay.IsBefore(range.firstDay)) {
        refusal = Fill(Texts().firstAfterLast, {FormatDay(range.firstDay), FormatDay(range.lastDay)});
        return std::nullopt;
    }
    return range;
}

std::vector<VariantDate> FindDayFiles(const std::u16string& sourceFolder) {
    std::vector<int> months;
    {
        CFolderSearch search;
        // A source folder that cannot be searched gives the same empty list as one without day
        // files.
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
        // A month index is year * 12 + month - 1: for 24289, 24289 / 12 is 2024 and 24289 % 12 + 1
        // is 2, so the name is "202402".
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
