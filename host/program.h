// A program or service that the host offers by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "schema/arguments.h"

namespace qort {

using namespace vermalia;  // the fields and the schema are common ground

struct Program {
  std::string name;
  // The least size of each argument, checked before `run` sees them.
  std::vector<size_t> parameter_sizes;
  std::function<int(Arguments)> run;
};

using Programs = std::vector<Program>;

}  // namespace qort
