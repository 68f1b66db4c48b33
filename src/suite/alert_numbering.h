// Numbers the alerts of the loan monitoring and the cases of the periodic scan.
#pragma once

#include "frame/context.h"
#include "frame/result.h"
#include "schema/table_interface.h"
#include "suite/integration_log.h"
#include "tables/alert_records.h"

namespace vermalia {

// Advances the institution's counter in `counters` (`kAlertSequences` or `kCaseSequences`), logs
// it, and gives the new key. Call it inside the recording's transaction: that keeps two users from
// drawing the same number, and gives the number back when the recording fails.
//
// A counter never starts again, neither in a new year nor after twelve nines. There it fails with
// `Status::duplicate_key`, since any further number would be one already given.
Result<AlertKey> draw_alert_key(const Context& context, const TableInterface& counters,
                                IntegrationLog& log);

}  // namespace vermalia
