// Runs of one character, which expected records are mostly made of.
#pragma once

#include <cstddef>
#include <string>

namespace vermalia::testing {

inline std::string blanks(size_t count) { return std::string(count, ' '); }
inline std::string zeros(size_t count) { return std::string(count, '0'); }

}  // namespace vermalia::testing
