// Dates and times of day, as records hold them.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermalia {

// Any eight digits YYYYMMDD. Records hold impossible dates too ("00000000" above all), and those
// keep their place in the order; calendar arithmetic on them gives nothing.
class Date {
 public:
  constexpr Date() = default;
  explicit constexpr Date(int64_t yyyymmdd) : number_(static_cast<int32_t>(yyyymmdd)) {}
  static constexpr Date of(int year, int month, int day) {
    return Date(year * 10000 + month * 100 + day);
  }
  static Date from_text(std::string_view yyyymmdd);
  static Date from_day_first(std::string_view ddmmyyyy);

  constexpr int32_t number() const { return number_; }
  constexpr int year() const { return number_ / 10000; }
  constexpr int month() const { return number_ / 100 % 100; }
  constexpr int day() const { return number_ % 100; }

  std::string text() const;       // YYYYMMDD
  std::string day_first() const;  // DDMMYYYY

  // Whether it is a day of the Gregorian calendar in the years 1 to 9999.
  bool is_valid() const;
  std::optional<Date> plus_days(int64_t days) const;
  // The day is clamped to the end of the month.
  std::optional<Date> plus_months(int64_t months) const;
  // Negative when `later` is in fact earlier.
  std::optional<int> days_until(Date later) const;

  friend constexpr std::strong_ordering operator<=>(Date, Date) = default;

 private:
  int32_t number_ = 0;
};

// Eight digits HHMMSScc, to the hundredth of a second.
class Time {
 public:
  constexpr Time() = default;
  explicit constexpr Time(int64_t hhmmsscc) : number_(static_cast<int32_t>(hhmmsscc)) {}

  constexpr int32_t number() const { return number_; }
  constexpr int hour() const { return number_ / 1000000; }
  constexpr int minute() const { return number_ / 10000 % 100; }
  constexpr int second() const { return number_ / 100 % 100; }
  constexpr int hundredths() const { return number_ % 100; }

  std::string text() const;

  // One hundredth of a second later; midnight follows 23:59:59.99.
  Time next() const;

  friend constexpr std::strong_ordering operator<=>(Time, Time) = default;

 private:
  int32_t number_ = 0;
};

struct Moment {
  Date date;
  Time time;
};

// The same characters in the other order, digits or not.
std::string to_day_first(std::string_view yyyymmdd);
std::string to_year_first(std::string_view ddmmyyyy);

}  // namespace vermalia
