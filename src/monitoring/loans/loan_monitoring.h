// OVRMR07: watches the loan movements of a period, or one of them, for unusual operations.
#pragma once

#include "frame/program.h"

namespace vermalia::loans {

// A run that a failure cuts short sets the error flag; the alerts committed before it stay. Without
// parameters for the institution it does nothing, and says nothing.
ProgramEntry loan_monitoring_program();

}  // namespace vermalia::loans
