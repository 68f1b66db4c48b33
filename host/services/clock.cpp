#include "host/services/clock.h"

#include "fields/digits.h"
#include "fields/text.h"

namespace qort {

std::string readable(Moment moment) {
  const auto [date, time] = moment;
  return concat(digits(date.year(), 4), '-', digits(date.month(), 2), '-', digits(date.day(), 2),
                ' ', digits(time.hour(), 2), ':', digits(time.minute(), 2), ':',
                digits(time.second(), 2));
}

void Clock::start_second(std::time_t second) {
  std::tm local{};
  localtime_r(&second, &local);
  second_ = second;
  start_of_second_ = {Date::of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                      Time(local.tm_hour * 1'000'000 + local.tm_min * 10'000 + local.tm_sec * 100)};
}

}  // namespace qort
