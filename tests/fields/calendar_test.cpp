/*
 * Checks dates held as numbers of the form year, month, day, and times counted to the hundredth of
 * a second. Arithmetic on an impossible date, or with a result outside the calendar, must give
 * `nullopt`.
 */
#include "fields/calendar.h"

#include <gtest/gtest.h>

namespace vermalia {
namespace {

TEST(Date, KnowsWhichDaysExist) {
  // 10101 is 1 January of the year 1, the earliest date; 20000229 exists because 2000 is divisible
  // by 400, unlike 1900.
  for (const int date : {20240229, 20000229, 10101, 99991231})
    EXPECT_TRUE(Date(date).is_valid()) << date;
  for (const int date : {0, 101, 20260229, 19000229, 20261301, 20260431, 20260100, 99999999}) {
    EXPECT_FALSE(Date(date).is_valid()) << date;
  }
}

TEST(Date, CountsDaysAndMonths) {
  EXPECT_EQ(Date(20260301).plus_days(-93), Date(20251128));
  EXPECT_EQ(Date(20240228).days_until(Date(20250228)), 366);
  EXPECT_EQ(Date(20260102).days_until(Date(20260101)), -1);
  // February has no 31st, so the day is cut to the month's last.
  EXPECT_EQ(Date(20260531).plus_months(-3), Date(20260228));
  EXPECT_EQ(Date(20260115).plus_months(-13), Date(20241215));
}

TEST(Date, GivesNothingForImpossibleDatesOrResults) {
  EXPECT_EQ(Date(20260231).plus_days(1), std::nullopt);
  EXPECT_EQ(Date(10101).plus_days(-1), std::nullopt);
  EXPECT_EQ(Date(20260101).plus_days(-40'000'000), std::nullopt);
  EXPECT_EQ(Date(10201).plus_months(-2), std::nullopt);
  EXPECT_EQ(Date().days_until(Date(20260101)), std::nullopt);
}

TEST(Date, ChangesOrder) {
  EXPECT_EQ(Date::from_day_first("05032026"), Date(20260305));
  EXPECT_EQ(Date(20260305).day_first(), "05032026");
  EXPECT_EQ(to_year_first("ddmmYYYY"), "YYYYmmdd");
}

TEST(Time, StepsByOneHundredthWithEveryCarry) {
  EXPECT_EQ(Time(10203040).next(), Time(10203041));
  // 9:59:59.99 carries through every part to 10:00:00.00.
  EXPECT_EQ(Time(9595999).next(), Time(10000000));
  EXPECT_EQ(Time(23595999).next(), Time(0));
}

}  // namespace
}  // namespace vermalia
