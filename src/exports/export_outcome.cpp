/*
 * Shows the message of a stop that has one, then closes the shared tables after success and
 * failure alike, so callers need no separate path for either.
 */
#include "exports/export_outcome.h"

#include "frame/core_tables.h"
#include "frame/table.h"
#include "schema/suite_tables.h"

namespace vermalia::exports {

void end_reading(const Context& context, const Outcome<>& outcome) {
  if (!outcome && outcome.error().message) show_message(context, *outcome.error().message);
  close_table(context, kCustomerTypes);
  for (const TableProgram* table : {&kFormCounters, &kLocalityCodes, &kLoanOperationCodes,
                                    &kOperationClassCodes, &kLoanCurrencyCodes, &kActivityCodes}) {
    close_table(context, *table);
  }
}

}  // namespace vermalia::exports
