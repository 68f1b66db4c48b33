// One round of bad input. The same seed always plays the same round.
#pragma once

#include <cstdint>

#include "support/installation.h"

namespace vermalia::testing {

// Damages the prepared institution, and then calls every program of the library on it, in any order
// and with damaged arguments.
void play_round(Installation& installation, uint64_t seed);

}  // namespace vermalia::testing
