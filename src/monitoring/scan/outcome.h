// How a step of the scan can end.
#pragma once

#include "monitoring/progress.h"

namespace vermalia::scan {

// Another program has set the error flag, and the message text is that program's.
constexpr Failure kFlaggedElsewhere{"error flag"};

}  // namespace vermalia::scan
