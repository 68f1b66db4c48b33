/*
 * Splits the least sizes into a total count and the measured parameters, each with its original
 * index.
 */
#include "host/parameter_check.h"

#include "schema/arguments.h"

namespace qort {

ParameterCheck::ParameterCheck(std::span<const size_t> least_sizes) : count_(least_sizes.size()) {
  for (size_t index = 0; index < least_sizes.size(); ++index) {
    if (least_sizes[index] != vermalia::kUnmeasured) {
      measured_.push_back({index, least_sizes[index]});
    }
  }
}

}  // namespace qort
