// What the host's watcher tells the host of the program that it ran: one write to a pipe, which
// the watcher makes only once it has reaped the program.
#pragma once

#include <cstdint>

namespace qort {

struct Outcome {
  enum Kind : int32_t { exited, ended_by_signal, not_started, out_of_time };

  Kind kind;
  int32_t value;  // the exit code, the signal's number or the number of the error; 0 otherwise
};

}  // namespace qort
