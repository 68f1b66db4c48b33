#pragma once

#include <ctime>
#include <functional>

#include "fields/calendar.h"

namespace qort {

using namespace vermalia;

// Local date and time. Every call of every program reads it twice.
class Clock {
 public:
  // Without a `source` it is the system's.
  explicit Clock(std::function<Moment()> source) : source_(std::move(source)) {}

  Moment now() { return source_ ? source_() : system_time(); }

 private:
  Moment system_time();

  std::function<Moment()> source_;
  std::time_t second_ = -1;
  Moment start_of_second_;
};

}  // namespace qort
