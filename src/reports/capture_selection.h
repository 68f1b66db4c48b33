// Which registrations go to the capture system, and in what order.
#pragma once

#include "reports/period.h"

namespace vermalia::reports {

// All of the institution's, by date, performer and transaction.
Result<> select_all(const Context& context, const Period& period, const RegistrationVisitor& visit);

// Those with a customer among the three persons, and with a code and an amount that this
// customer's thresholds ask for, in the order of key 0. None while the error flag is set. Any
// look-up that fails fails the selection, since a registration might be missing from it.
Result<> select_qualifying(const Context& context, const Period& period,
                           const RegistrationVisitor& visit);

}  // namespace vermalia::reports
