// One call of a scoring program: the opening checks, the transaction, and each customer's store.
#pragma once

#include "frame/context.h"
#include "monitoring/scoring/variants.h"
#include "suite/customer_records.h"
#include "suite/integration_log.h"

namespace vermalia::scoring {

// Scores `given`, or without one the institution's customers that the variant selects.
//
// An institution that is not set up for scoring gets a message, and its error flag is left alone.
// A failure ends the run with the flag set. A flag that some called program sets undoes the run.
void run_scoring(const Context& context, const Variant& variant, IntegrationLog& log,
                 const CustomerRecord* given);

}  // namespace vermalia::scoring
