#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "fields/calendar.h"

namespace qort {

using namespace vermalia;

// Local date and time. Every call of every program reads it twice.
class Clock {
 public:
  // Without a `source` it is the system's.
  explicit Clock(std::function<Moment()> source) : source_(std::move(source)) {}

  // Finding the local time is the costly part, so it is done once a second.
  Moment now() {
    if (source_) return source_();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != second_) start_second(now.tv_sec);
    return {start_of_second_.date,
            Time(start_of_second_.time.number() + now.tv_nsec / kNanosecondsInAHundredth)};
  }

 private:
  static constexpr long kNanosecondsInAHundredth = 10'000'000;

  void start_second(std::time_t second);

  std::function<Moment()> source_;
  std::time_t second_ = -1;
  Moment start_of_second_;
};

// "2024-03-15 10:30:05", as every line of a log begins.
std::string readable(Moment moment);

}  // namespace qort
