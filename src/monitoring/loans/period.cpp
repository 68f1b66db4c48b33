/*
 * Moves the start of a period back over month ends, one month at a time.
 */
#include "monitoring/loans/period.h"

#include <array>

namespace vermalia::loans {
namespace {

constexpr std::array kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

Date end_of_month_before(Date date) {
  if (date.month() == 1) return Date::of(date.year() - 1, 12, 31);
  const int month = date.month() - 1;
  const bool has_leap_day = month == 2 && date.year() % 4 == 0;
  return Date::of(date.year(), month, kMonthLengths[month - 1] + (has_leap_day ? 1 : 0));
}

}  // namespace

Period Period::extended_back(int64_t days) const {
  if (!first_day.is_valid()) return *this;
  Date date = first_day;
  // Ten days back from 5 March 2023, five lead to 28 February and the other five to the 23rd. Days
  // equal to the day of the month cross over too, as the subtraction below would otherwise give
  // day zero.
  while (days >= date.day()) {
    days -= date.day();
    date = end_of_month_before(date);
    if (date.year() == 0) return {Date(), last_day};
  }
  return {Date(date.number() - days), last_day};
}

}  // namespace vermalia::loans
