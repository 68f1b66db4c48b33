// The programs that score customers' risk, store the scores and pass them on to the suite.
#pragma once

#include "frame/program.h"
#include "monitoring/scoring/variants.h"

namespace vermalia::scoring {

// It takes the common area, and after it the customer's record if it scores a given customer.
ProgramEntry scoring_program(const Variant& variant);

}  // namespace vermalia::scoring
