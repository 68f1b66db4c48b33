/*
 * Does calendar arithmetic on dates and times kept as plain decimal numbers. A date is split into
 * year, month and day, handed to std::chrono, and the result is put back together as YYYYMMDD.
 * Shifting and counting days or months gives nothing for an impossible date, while the text
 * conversions accept one.
 */
#include "fields/calendar.h"

#include <algorithm>
#include <chrono>

#include "fields/digits.h"

namespace vermalia {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr int64_t kDaysInAllYears = 3'652'059;

chrono::year_month_day civil(Date date) {
  return chrono::year(date.year()) / date.month() / date.day();
}

std::optional<Date> if_valid(Date date) {
  return date.is_valid() ? std::optional(date) : std::nullopt;
}

template <class Unit>
int number_of(Unit unit) {
  return static_cast<int>(static_cast<unsigned>(unit));
}

}  // namespace

Date Date::from_text(std::string_view yyyymmdd) { return Date(read_digits(yyyymmdd)); }

Date Date::from_day_first(std::string_view ddmmyyyy) { return from_text(to_year_first(ddmmyyyy)); }

std::string Date::text() const { return digits(number_, 8); }

std::string Date::day_first() const { return to_day_first(text()); }

// The year is tested before civil is called because chrono::year holds only a small range of
// numbers.
bool Date::is_valid() const { return year() >= 1 && year() <= kLastYear && civil(*this).ok(); }

std::optional<Date> Date::plus_days(int64_t days) const {
  // Bounding the shift keeps the moved year within what chrono::year can hold; if_valid then drops
  // a result outside the years 1 to 9999.
  if (!is_valid() || magnitude(days) > kDaysInAllYears) return std::nullopt;
  const chrono::year_month_day moved = chrono::sys_days(civil(*this)) + chrono::days(days);
  return if_valid(of(int{moved.year()}, number_of(moved.month()), number_of(moved.day())));
}

std::optional<Date> Date::plus_months(int64_t months) const {
  // Months are counted from year 0: 20240131 plus 1 gives 24289, which is year 2024 with remainder
  // 1, so February, and day 31 is cut to 29.
  const int64_t index = year() * 12 + (month() - 1) + months;
  if (!is_valid() || index / 12 < 1 || index / 12 > kLastYear) return std::nullopt;
  const int new_year = static_cast<int>(index / 12);
  const int new_month = static_cast<int>(index % 12) + 1;
  const int last_day = number_of((chrono::year(new_year) / new_month / chrono::last).day());
  return of(new_year, new_month, std::min(day(), last_day));
}

std::optional<int> Date::days_until(Date later) const {
  if (!is_valid() || !later.is_valid()) return std::nullopt;
  const auto span = chrono::sys_days(civil(later)) - chrono::sys_days(civil(*this));
  return static_cast<int>(span.count());
}

std::string Time::text() const { return digits(number_, 8); }

Time Time::next() const {
  constexpr int kHundredthsPerDay = 24 * 60 * 60 * 100;
  const int seconds = (hour() * 60 + minute()) * 60 + second();
  const int later = (seconds * 100 + hundredths() + 1) % kHundredthsPerDay;
  // What is left below a minute already reads as SScc and needs no splitting: 10:59:59.99 moves on
  // to 3960000 hundredths, hence 11000000.
  return Time(later / 360000 * 1000000 + later / 6000 % 60 * 10000 + later % 6000);
}

std::string to_day_first(std::string_view yyyymmdd) {
  const std::string date = padded(yyyymmdd, 8);
  return concat(date.substr(6, 2), date.substr(4, 2), date.substr(0, 4));
}

std::string to_year_first(std::string_view ddmmyyyy) {
  const std::string date = padded(ddmmyyyy, 8);
  return concat(date.substr(4, 4), date.substr(2, 2), date.substr(0, 2));
}

}  // namespace vermalia
