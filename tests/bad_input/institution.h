// A small institution in which every process has work to do, and the calls that do it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/context.h"

namespace vermalia::testing {

struct Call {
  std::string_view program;
  std::vector<std::string> arguments;  // those after the common area, of any length
  // Where it may keep files, other than in the folders of the tables and of the work files. A "*"
  // stands for any one name.
  std::string_view own_folder;
};

// Fills the tables. February has been monitored and reported, so that the counters, the alerts, the
// scores and the spool hold records too. The user's station copy and an account copy are waiting.
void prepare_institution(const Context& context);

// At least one for each process, on the work of March.
std::vector<Call> valid_calls(const Context& context);

}  // namespace vermalia::testing
