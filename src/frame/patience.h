// The pauses between the tries of something that another user holds up.
#pragma once

#include <algorithm>

#include "frame/run_unit.h"

namespace vermalia {

class Patience {
 public:
  // With pauses that double up to half a second, this is some three quarters of a minute.
  static constexpr int kGenerousLimit = 100;

  explicit Patience(const RunUnit& unit, int64_t retries = kGenerousLimit)
      : unit_(unit), retries_left_(retries) {}

  // Pauses and says to try again, until the retries are used up.
  bool wait() {
    if (retries_left_ <= 0) return false;
    --retries_left_;
    unit_.pause(pause_);
    pause_ = std::min(2 * pause_, kLongestPause);
    return true;
  }

 private:
  static constexpr unsigned kLongestPause = 500;

  const RunUnit& unit_;
  int64_t retries_left_;
  unsigned pause_ = 1;  // milliseconds
};

}  // namespace vermalia
