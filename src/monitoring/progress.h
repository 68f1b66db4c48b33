// How a step of either monitor can end.
#pragma once

#include "frame/result.h"

namespace vermalia {

// A stop is no failure: the user has been told, and the error flag stays as it is.
enum class Progress { go_on, stop };

inline bool goes_on(const Result<Progress>& outcome) {
  return outcome && *outcome == Progress::go_on;
}

}  // namespace vermalia
