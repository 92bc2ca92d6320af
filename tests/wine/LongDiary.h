#pragma once

// The diary of the busy tests: every day of four years (or up to a later last
// year, for the export), enough that the run lasts seconds under Wine, with
// two damaged day files whose messages come up in the middle of it.
struct LongDiaryDay {
    int year, month, day;
};

inline constexpr LongDiaryDay kLongDiaryFirst {2001, 1, 1};
inline constexpr LongDiaryDay kLongDiaryLast {2004, 12, 31};
inline constexpr LongDiaryDay kLongDiaryDamaged[] = {{2002, 3, 10}, {2003, 7, 20}};
