#include "host/services/clock.h"

namespace qort {
namespace {

constexpr long kNanosecondsInAHundredth = 10'000'000;

Moment local_time(std::time_t second) {
  std::tm local{};
  localtime_r(&second, &local);
  return {Date::of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          Time(local.tm_hour * 1'000'000 + local.tm_min * 10'000 + local.tm_sec * 100)};
}

}  // namespace

// Finding the local time is the costly part, so it is done once a second.
Moment Clock::system_time() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec != second_) {
    second_ = now.tv_sec;
    start_of_second_ = local_time(second_);
  }
  return {start_of_second_.date,
          Time(start_of_second_.time.number() + now.tv_nsec / kNanosecondsInAHundredth)};
}

}  // namespace qort
