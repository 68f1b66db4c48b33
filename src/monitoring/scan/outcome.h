// How a step of the scan can end.
#pragma once

#include "frame/result.h"

namespace vermalia::scan {

// A stop is no failure: the user has been told, and the error flag stays as it is.
enum class Progress { go_on, stop };

// Another program has set the error flag, and the message text is that program's.
constexpr Failure kFlaggedElsewhere{"error flag"};

inline bool goes_on(const Result<Progress>& outcome) {
  return outcome && *outcome == Progress::go_on;
}

}  // namespace vermalia::scan
