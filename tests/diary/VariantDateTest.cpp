/*
 * Checks the date type that holds a moment as a double: the whole part counts days from 1899-12-30
 * and the fraction is the time of day, even when the number is negative. Raw values before the
 * epoch therefore do not run in order of time, and comparing, adding and subtracting need a linear
 * form. The tests set values directly or through FromFields, and also follow the status, which
 * decides whether a value may be read or compared.
 */
#include "diary/VariantDate.h"

#include <gtest/gtest.h>

#include "tests/support/CalendarFields.h"

namespace {

// Sets value and status directly, without the checks of FromFields, so a test can pair any number
// with any status, even a number outside the calendar's range.
VariantDate At(double value, DateStatus status = DateStatus::Valid) {
    VariantDate date;
    date.m_dValue = value;
    date.m_status = status;
    return date;
}

TEST(VariantDateTest, NewDateIsTheEpochAndValid) {
    const VariantDate date;
    EXPECT_EQ(date.m_dValue, 0.0);
    EXPECT_EQ(date.m_status, DateStatus::Valid);
    EXPECT_EQ(date.Year(), 1899);
    EXPECT_EQ(date.Month(), 12);
    EXPECT_EQ(date.Day(), 30);
}

TEST(VariantDateTest, FromFieldsGivesTheDayCount) {
    struct Case {
        SystemTime fields;
        double value;
    };
    // 1899-12-29 06:00 is day -1 plus a quarter of a day, stored as -1.25 and not as -0.75. The
    // rows for the years 100 and 9999 are the first and last days accepted.
    const Case cases[] = {
        {Fields(2008, 2, 29, 10), 39507.0 + 10.0 / 24.0},
        {Fields(1899, 12, 30), 0.0},
        {Fields(1899, 12, 29, 6), -1.25},
        {Fields(1900, 1, 1, 12), 2.5},
        {Fields(1899, 12, 28, 18), -2.75},
        {Fields(100, 1, 1), -657434.0},
        {Fields(9999, 12, 31), 2958465.0},
        {Fields(2008, 1, 21, 9, 5, 30), 39468.0 + (9 * 3600 + 5 * 60 + 30) / 86400.0},
    };
    for (const Case& c : cases) {
        VariantDate date;
        date.FromFields(c.fields);
        EXPECT_EQ(date.m_status, DateStatus::Valid) << c.fields.wYear << "-" << c.fields.wMonth << "-" << c.fields.wDay;
        // The doubles are compared exactly, so a change to the order of the arithmetic in
        // FromFields can fail here by the last bit.
        EXPECT_EQ(date.m_dValue, c.value) << c.fields.wYear << "-" << c.fields.wMonth << "-" << c.fields.wDay;
    }
}

TEST(VariantDateTest, FieldsThatWouldBeCorrectedAreInvalid) {
    // FromFields must refuse these and not carry them over, as in turning 30 February into 1
    // March. The last two rows lie one day outside the accepted years.
    const SystemTime cases[] = {
        Fields(2008, 2, 30), Fields(2007, 2, 29), Fields(2008, 4, 31),    Fields(2008, 13, 1),
        Fields(2008, 0, 1),  Fields(2008, 1, 0),  Fields(2008, 1, 1, 24), Fields(2008, 1, 1, 0, 60),
        Fields(99, 12, 31),  Fields(10000, 1, 1),
    };
    for (const SystemTime& fields : cases) {
        VariantDate date;
        date.FromFields(fields);
        EXPECT_EQ(date.m_status, DateStatus::Invalid) << fields.wYear << "-" << fields.wMonth << "-" << fields.wDay
                                                      << " " << fields.wHour << ":" << fields.wMinute;
    }
}

TEST(VariantDateTest, ToFieldsRoundsToTheNearestSecondAndFillsTheWeekday) {
    SystemTime fields;
    // 0.4 seconds past 10:00 rounds down to second 0.
    ASSERT_TRUE(At(39507.0 + 10.0 / 24.0 + 0.4 / 86400).ToFields(fields));
    EXPECT_EQ(fields.wYear, 2008);
    EXPECT_EQ(fields.wMonth, 2);
    EXPECT_EQ(fields.wDay, 29);
    EXPECT_EQ(fields.wDayOfWeek, 5);  // a Friday
    EXPECT_EQ(fields.wHour, 10);
    EXPECT_EQ(fields.wSecond, 0);
    // Half a second before midnight rounds into the next day.
    ASSERT_TRUE(At(39507.0 + 86399.6 / 86400).ToFields(fields));
    EXPECT_EQ(fields.wMonth, 3);
    EXPECT_EQ(fields.wDay, 1);
    EXPECT_EQ(fields.wHour, 0);
    // Before the epoch the fraction is still the time of day.
    ASSERT_TRUE(At(-2.75).ToFields(fields));
    // -2.75 is two days before the epoch, 28 December, and 0.75 of a day is 18:00.
    EXPECT_EQ(fields.wDay, 28);
    EXPECT_EQ(fields.wHour, 18);
}

TEST(VariantDateTest, OutOfRangeValuesHaveNoFields) {
    SystemTime fields;
    // One day below the lowest value, -657434, and one day above the highest, 2958465.
    EXPECT_FALSE(At(-657435.0).ToFields(fields));
    EXPECT_FALSE(At(2958466.0).ToFields(fields));
    EXPECT_EQ(At(2958466.0).Year(), -1);
}

TEST(VariantDateTest, LinearFormOrdersDatesBeforeTheEpoch) {
    // -1.25 becomes -1 + 0.25 = -0.75, a number that grows with time. Both -0.25 and 0.25 mean
    // 06:00 on the epoch day, so the way back gives the positive form.
    EXPECT_EQ(VariantDate::ToLinear(-1.25), -0.75);
    EXPECT_EQ(VariantDate::FromLinear(-0.75), -1.25);
    EXPECT_EQ(VariantDate::FromLinear(VariantDate::ToLinear(-0.25)), 0.25);
    // -1.75 is 18:00 and -1.25 is 06:00 of the same day, so comparing the raw numbers would
    // reverse the order.
    EXPECT_FALSE(At(-1.75).IsBefore(At(-1.25)));
    EXPECT_TRUE(At(-1.25).IsBefore(At(-1.75)));
}

TEST(VariantDateTest, AddingOneDay) {
    struct Case {
        double from;
        double to;
    };
    // Crossing the epoch shows why the sum is made in linear form: -1.25 is -0.75 there, plus 1
    // gives 0.25, while adding to the raw number would give -0.25.
    const Case cases[] = {{-2.25, -1.25}, {-1.25, 0.25}, {39507.0 + 10.0 / 24.0, 39508.0 + 10.0 / 24.0}};
    for (const Case& c : cases) {
        VariantDate date = At(c.from);
        date.Add(DaySpan {1.0, DateStatus::Valid});
        EXPECT_EQ(date.m_dValue, c.to) << c.from;
    }
    VariantDate leap;
    leap.FromFields(Fields(2008, 2, 29, 10));
    leap.Add(DaySpan {1.0, DateStatus::Valid});
    EXPECT_EQ(leap.Month(), 3);
    EXPECT_EQ(leap.Day(), 1);
    EXPECT_EQ(leap.Hour(), 10);
}

TEST(VariantDateTest, AddKeepsANullDateNull) {
    // The value still moves from 5 to 6; only the status stays as it was.
    VariantDate date = At(5.0, DateStatus::Null);
    date.Add(DaySpan {1.0, DateStatus::Valid});
    EXPECT_EQ(date.m_dValue, 6.0);
    EXPECT_EQ(date.m_status, DateStatus::Null);
}

TEST(VariantDateTest, DifferenceAndItsLimit) {
    // Linear again: 0.25 - (-0.75) = 1, where the raw numbers would give 1.5.
    const DaySpan span = At(0.25).Difference(At(-1.25));
    EXPECT_EQ(span.m_dValue, 1.0);
    EXPECT_EQ(span.m_status, DateStatus::Valid);
    // The limit itself is still valid, and half a day more is not, in either direction. The
    // operands lie beyond the last calendar day, yet Difference accepts them because their status
    // is Valid.
    EXPECT_EQ(At(3615897.0).Difference(At(0.0)).m_status, DateStatus::Valid);
    EXPECT_EQ(At(3615897.5).Difference(At(0.0)).m_status, DateStatus::Invalid);
    EXPECT_EQ(At(0.0).Difference(At(3615897.5)).m_status, DateStatus::Invalid);
}

TEST(VariantDateTest, WholeDaysCountsTheLastHalfSecondAsADay) {
    struct Case {
        double value;
        int whole;
    };
    // Half a second is about 0.0000058 days. 2.999995 falls 0.43 seconds short of 3 and counts as
    // 3; 2.99999 falls 0.86 seconds short and is cut to 2. Negative spans mirror this.
    const Case cases[] = {{2.0, 2}, {2.999995, 3}, {2.99999, 2}, {-2.999995, -3}, {-2.99999, -2}, {0.4, 0}};
    for (const Case& c : cases) EXPECT_EQ((DaySpan {c.value, DateStatus::Valid}.WholeDays()), c.whole) << c.value;
}

TEST(VariantDateTest, ComparisonOfStatuses) {
    const VariantDate null1 = At(1.0, DateStatus::Null);
    const VariantDate null2 = At(2.0, DateStatus::Null);
    const VariantDate invalid = At(1.0, DateStatus::Invalid);
    // Two null dates are the same whatever their values, an invalid date is not even the same as
    // itself, and a null date differs from a valid one of equal value.
    EXPECT_TRUE(null1.IsSame(null2));
    EXPECT_TRUE(null1.IsAtMost(null2));
    EXPECT_FALSE(invalid.IsSame(invalid));
    EXPECT_FALSE(invalid.IsAtMost(invalid));
    EXPECT_FALSE(At(1.0).IsBefore(At(2.0, DateStatus::Invalid)));
    EXPECT_FALSE(At(1.0).IsSame(At(1.0, DateStatus::Null)));
    EXPECT_EQ(invalid.Year(), -1);
    EXPECT_EQ(null1.Month(), -1);
    EXPECT_EQ(null1.Day(), -1);
    EXPECT_EQ(invalid.Hour(), -1);
    EXPECT_EQ(invalid.Minute(), -1);
}

TEST(VariantDateTest, EveryDayOfFourCenturiesRoundTripsThroughFields) {
    // Walks 1800-01-01 to 2199-12-31 and checks the calendar against the day count.
    VariantDate day = VariantDate::FromDay(1800, 1, 1);
    int year = 1800, month = 1, dayOfMonth = 1;
    const int monthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (year < 2200) {
        // ASSERT stops at the first wrong day; without it one slip would repeat for every day that
        // follows.
        ASSERT_EQ(day.Year(), year);
        ASSERT_EQ(day.Month(), month);
        ASSERT_EQ(day.Day(), dayOfMonth);
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int length = monthLengths[month - 1] + (month == 2 && leap ? 1 : 0);
        // The expected date advances by its own calendar rules, without VariantDate, so the two
        // can disagree. The walk starts before the epoch and so also crosses the change of sign.
        if (++dayOfMonth > length) {
            dayOfMonth = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        day.Add(DaySpan {1.0, DateStatus::Valid});
    }
}

}  // namespace
