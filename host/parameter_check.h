// What a program's arguments must be, checked before every call.
#pragma once

#include <span>
#include <vector>

#include "schema/arguments.h"
#include "vermalia/platform.h"

namespace qort {

// A program's parameters as the check needs them: their count, and those of a least size. Most of
// a call's arguments go unmeasured, so only the others are looked at.
class ParameterCheck {
 public:
  explicit ParameterCheck(std::span<const size_t> least_sizes);

  // 0 when the `count` arguments at `args` suit the parameters, otherwise why they do not, by the
  // library's own rule for each argument.
  int operator()(const vermalia_arg* args, size_t count) const {
    if (count != count_ || (count > 0 && !args)) return VERMALIA_WRONG_ARGUMENT_COUNT;
    for (const Measured& parameter : measured_) {
      if (vermalia::is_too_short(args[parameter.index], parameter.least_size))
        return VERMALIA_SHORT_ARGUMENT;
    }
    return 0;
  }

 private:
  struct Measured {
    size_t index;
    size_t least_size;
  };

  size_t count_;
  std::vector<Measured> measured_;
};

}  // namespace qort
