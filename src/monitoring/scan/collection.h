// Gathers the movements of the six modules.
#pragma once

#include "monitoring/scan/collected_movements.h"
#include "monitoring/scan/outcome.h"
#include "monitoring/scan/settings.h"

namespace vermalia::scan {

// Takes the period's movements, and the earlier ones as far back as the longer window can reach.
// Stops at a customer code that nobody has, and after any module if the error flag is set.
Result<Progress> collect_movements(const Context& context, const Settings& settings,
                                   const Period& period, CollectedMovements& collected);

}  // namespace vermalia::scan
