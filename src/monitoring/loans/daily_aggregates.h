// The selected movements, added up in a work file.
#pragma once

#include "frame/context.h"
#include "frame/local_file.h"
#include "monitoring/checks.h"
#include "suite/loan_movement_record.h"

namespace vermalia::loans {

// The instalments of one transaction, operation and office as one movement: the first of them, with
// zeros for its instalment and the sums for its amounts.
using DailyAggregate = LoanMovementRecord;

class DailyAggregates {
 public:
  explicit DailyAggregates(const Context& context);

  Result<> create();
  Result<> add(const LoanMovementRecord& movement);

  // In key order, so that the aggregates of a customer, and those of a loan, come together.
  Reply read_first(DailyAggregate& aggregate);
  Reply read_next(DailyAggregate& aggregate) { return file_.read_next(aggregate.bytes()); }

 private:
  WorkFile file_;
};

}  // namespace vermalia::loans
