// A program of the library, and how it is listed.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "schema/arguments.h"

namespace vermalia {

class RunUnit;

// A program's lasting state: made at its first call, shared by all its callers, and dropped when
// it is released.
class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  virtual ~Program() = default;

  // The arguments suit the program's parameters, and the first is the common area.
  virtual int call(RunUnit& unit, Arguments arguments) = 0;
};

struct ProgramEntry {
  std::string_view name;
  std::vector<size_t> parameter_sizes;  // the least size of each argument
  std::function<std::unique_ptr<Program>()> make;
  // What the C entry point, which gets bare pointers, takes the sizes to be.
  std::vector<size_t> assumed_sizes = parameter_sizes;
};

}  // namespace vermalia
