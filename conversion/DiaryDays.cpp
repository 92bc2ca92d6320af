/*
 * Works out which days a run covers, from the names of month folders and the day files in them.
 * Month folders become sorted month indexes, which give either a range of whole months or the
 * months to look through for day files. ResolveDiaryRange only settles the two ends;
 * DiaryRangeRefusal then holds them against the source, and searches the whole diary only when the
 * range has nothing to read.
 */
#include "conversion/DiaryDays.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <cstdio>

#include "conversion/DayStep.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

// year * 12 + month - 1 of every month folder, in order.
std::vector<int> MonthFolderIndexes(const std::u16string& sourceFolder) {
    std::vector<int> months;
    CFolderSearch search;
    // A folder that cannot be searched gives the same empty list as one without month folders.
    if (!search.Start(sourceFolder)) return months;
    FolderEntry entry;
    while (search.Next(entry)) {
        const int index = entry.isDirectory ? MonthIndexOfFolderName(entry.name) : -1;
        if (index >= 0) months.push_back(index);
    }
    std::sort(months.begin(), months.end());
    // unique drops only neighbours, hence the sort before it. A month left in twice would make
    // FindDayFiles list its days twice.
    months.erase(std::unique(months.begin(), months.end()), months.end());
    return months;
}

// Undoes the index: 202402 is 2024 * 12 + 1 = 24289, and 24289 / 12 gives 2024, 24289 % 12 + 1
// gives 2.
VariantDate FirstDayOfMonth(int index) { return VariantDate::FromDay(index / 12, index % 12 + 1, 1); }

VariantDate LastDayOfMonth(int index) {
    // The day before the first of the following month; December 9999 has none.
    VariantDate last = FirstDayOfMonth(index + 1);
    if (last.m_status != DateStatus::Valid) return VariantDate::FromDay(9999, 12, 31);
    // Stepping back from the next month needs no table of month lengths: 1 March 2024 less a day
    // is 29 February.
    last.Add(DaySpan {-1.0, DateStatus::Valid});
    return last;
}

RunRefusal RangeRefusal(RunRefusal::Kind kind, const VariantDate& first, const VariantDate& last) {
    RunRefusal refusal;
    refusal.kind = kind;
    refusal.first = first;
    refusal.last = last;
    return refusal;
}

// DayFile is asked only once Month has listed the folder. A month that cannot be entered counts as
// having no file here, whereas RangeHasDayFiles counts it as a hit.
bool HasDayFile(CSourceFolder& source, const VariantDate& day) {
    FileFailure ignored;
    return source.Month(day, ignored) == CSourceFolder::MonthState::Listed && source.DayFile(day).listed;
}

// The first day of the month, walked forwards or backwards, that has a day file.
std::optional<VariantDate> DayFileInMonth(CSourceFolder& source, int index, bool fromTheEnd) {
    const VariantDate first = FirstDayOfMonth(index);
    const VariantDate last = LastDayOfMonth(index);
    VariantDate day = fromTheEnd ? last : first;
    const DaySpan step {fromTheEnd ? -1.0 : 1.0, DateStatus::Valid};
    // Both ends are tested because the same loop runs in either direction; a day that has lost its
    // value ends it too.
    while (day.m_status == DateStatus::Valid && !day.IsBefore(first) && day.IsAtMost(last)) {
        if (HasDayFile(source, day)) return day;
        day.Add(step);
    }
    return std::nullopt;
}

}  // namespace

std::optional<DayRange> FindMonthRange(const std::u16string& sourceFolder) {
    const std::vector<int> months = MonthFolderIndexes(sourceFolder);
    if (months.empty()) return std::nullopt;
    // Relies on the sorted order. Folders 202311 and 202402 give 1 November 2023 to 29 February
    // 2024, whether or not they hold day files.
    return DayRange {FirstDayOfMonth(months.front()), LastDayOfMonth(months.back())};
}

std::optional<RunRefusal> ResolveDiaryRange(const std::u16string& sourceFolder, const std::optional<VariantDate>& first,
                                            const std::optional<VariantDate>& last, DayRange& range) {
    const auto hasNoValue = [](const std::optional<VariantDate>& day) {
        return day && day->m_status != DateStatus::Valid;
    };
    // Has to come before the reversed test below, which answers false for a date without a value
    // and would let it through.
    if (hasNoValue(first) || hasNoValue(last))
        return RangeRefusal(RunRefusal::Kind::RangeReversed, first.value_or(VariantDate {}),
                            last.value_or(VariantDate {}));
    if (!first || !last) {
        const auto months = FindMonthRange(sourceFolder);
        if (!months) {
            RunRefusal refusal;
            refusal.kind = RunRefusal::Kind::NoMonthFolder;
            refusal.path = sourceFolder;
            return refusal;
        }
        range = *months;
    }
    // A given day replaces its end of the months' range: with 202402 as the latest folder, a first
    // day of 15 January 2024 runs to 29 February, while 1 March 2024 comes out reversed and is
    // refused.
    if (first) range.firstDay = *first;
    if (last) range.lastDay = *last;
    if (IsRangeReversed(range.firstDay, range.lastDay))
        return RangeRefusal(RunRefusal::Kind::RangeReversed, range.firstDay, range.lastDay);
    return std::nullopt;
}

std::vector<VariantDate> FindDayFiles(const std::u16string& sourceFolder) {
    std::vector<VariantDate> days;
    for (const int index : MonthFolderIndexes(sourceFolder)) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d%02d", index / 12, index % 12 + 1);
        CFolderSearch search;
        // A month that cannot be searched is left out and the others are still listed.
        if (!search.Start(sourceFolder + Utf8ToUtf16(name) + kPathSeparator)) continue;
        FolderEntry entry;
        while (search.Next(entry)) {
            const int dayNumber = entry.isDirectory ? -1 : DayNumberOfFileName(entry.name);
            if (dayNumber < 0) continue;
            const VariantDate day = VariantDate::FromDay(index / 12, index % 12 + 1, dayNumber);
            if (day.m_status == DateStatus::Valid) days.push_back(day);
        }
    }
    // The search promises no date order within a month.
    std::sort(days.begin(), days.end(), [](const VariantDate& a, const VariantDate& b) { return a.IsBefore(b); });
    return days;
}

std::optional<DayRange> FindDayFileSpan(CSourceFolder& source) {
    const std::vector<int> months = MonthFolderIndexes(source.Text());
    std::optional<VariantDate> first;
    // Stops at the first month that yields a day, so the months between the two ends are not
    // looked through.
    for (auto month = months.begin(); month != months.end() && !first; ++month)
        first = DayFileInMonth(source, *month, false);
    if (!first) return std::nullopt;
    std::optional<VariantDate> last;
    for (auto month = months.rbegin(); month != months.rend() && !last; ++month)
        last = DayFileInMonth(source, *month, true);
    // Should the backward search find nothing after the forward one did, the span is that single
    // day.
    return DayRange {*first, last ? *last : *first};
}

bool RangeHasDayFiles(CSourceFolder& source, const VariantDate& first, const VariantDate& last) {
    CDayWalk walk(first, last);
    VariantDate day;
    while (walk.Next(day)) {
        FileFailure failure;
        switch (source.Month(day, failure)) {
        // One such month is enough for DiaryRangeRefusal to let the range pass.
        case CSourceFolder::MonthState::Unreadable: return true;
        case CSourceFolder::MonthState::Missing: break;
        case CSourceFolder::MonthState::Listed:
            if (source.DayFile(day).listed) return true;
            break;
        }
    }
    return false;
}

bool IsRangeReversed(const VariantDate& first, const VariantDate& last) {
    if (first.m_status != DateStatus::Valid || last.m_status != DateStatus::Valid) return false;
    const int firstDay[] = {first.Year(), first.Month(), first.Day()};
    const int lastDay[] = {last.Year(), last.Month(), last.Day()};
    // Asks whether last is less than first, by year, then month, then day. Equal days give false,
    // so a range of one day is not reversed.
    return std::lexicographical_compare(std::begin(lastDay), std::end(lastDay), std::begin(firstDay),
                                        std::end(firstDay));
}

std::optional<RunRefusal> DiaryRangeRefusal(CSourceFolder& source, const VariantDate& first, const VariantDate& last) {
    // An empty backup restored would look like a diary that lost every day.
    if (IsRangeReversed(first, last)) return RangeRefusal(RunRefusal::Kind::RangeReversed, first, last);
    if (RangeHasDayFiles(source, first, last)) return std::nullopt;
    const auto diary = FindDayFileSpan(source);
    if (!diary) {
        RunRefusal refusal;
        refusal.kind = RunRefusal::Kind::DiaryWithoutDays;
        refusal.path = source.Text();
        return refusal;
    }
    // Carries the diary's own span, not the range asked for.
    return RangeRefusal(RunRefusal::Kind::RangeWithoutDiary, diary->firstDay, diary->lastDay);
}
