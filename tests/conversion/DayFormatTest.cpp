/*
 * Checks the text made for a day and for a month, with years from 100 to 9999, so that a year
 * below 1000 shows its zero padding.
 */
#include "diary/DayFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(DayFormatTest, DaysAndMonthsHaveFourYearDigitsAndTwoForTheRest) {
    struct Case {
        int year, month, day;
        const char* dayText;
        const char* monthText;
    };
    const Case cases[] = {
        {2024, 1, 2, "2024-01-02", "2024-01"},
        {1999, 12, 31, "1999-12-31", "1999-12"},
        {100, 3, 1, "0100-03-01", "0100-03"},
        {9999, 12, 31, "9999-12-31", "9999-12"},
    };
    for (const Case& c : cases) {
        const VariantDate day = VariantDate::FromDay(c.year, c.month, c.day);
        // Stops at a date that was not accepted, whose text would prove nothing.
        ASSERT_EQ(day.m_status, DateStatus::Valid) << c.dayText;
        EXPECT_EQ(FormatDay(day), c.dayText);
        EXPECT_EQ(FormatMonth(c.year, c.month), c.monthText);
    }
}

}  // namespace
