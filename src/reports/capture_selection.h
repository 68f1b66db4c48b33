// Which registrations go to the capture system, and in what order.
#pragma once

#include "reports/report_period.h"

namespace vermalia::reports {

// All of the institution's, by date, performer and transaction.
Result<> select_all(const Context& context, const Period& period, const RegistrationVisitor& visit);

// Those that meet the `Qualification`, in the order of key 0; none while the error flag is set. A
// failed look-up fails the whole selection, since a registration might be missing from it.
Result<> select_qualifying(const Context& context, const Period& period,
                           const RegistrationVisitor& visit);

}  // namespace vermalia::reports
