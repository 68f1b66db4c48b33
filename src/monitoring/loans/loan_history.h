// One customer's loan movements, read once for all the windows of that customer.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "monitoring/loans/alerted_operations.h"
#include "suite/operation_classes.h"

namespace vermalia::loans {

// A movement as the windows count it. Its total is worked out once, as it is read, since every
// window that it falls into adds it up again.
struct CountedMovement {
  LoanMovementRecord record;
  Money total;
};

// Holds the movements that a window can count: those that are monitored and have no alert, each
// with its operation class. The exclusion list does not apply to them.
class LoanHistory {
 public:
  LoanHistory(const Context& context, OperationClasses& classes, const AlertedOperations& alerted);

  // In key order: the loan's movements from that day on, and then all those of the customer's later
  // loans. They stay valid until the next call of either function.
  Result<std::span<const CountedMovement>> from(std::string_view loan_key, Date day);

  // Call it when an operation of the customer has got its alert.
  void drop_alerted();

 private:
  bool covers(const LoanMovementRecord& start) const;
  Result<> read_from(const LoanMovementRecord& start);

  Table<LoanMovementRecord> table_;
  OperationClasses& classes_;
  const AlertedOperations& alerted_;
  std::optional<LoanMovementRecord> start_;  // where the reading of `movements_` began
  std::vector<CountedMovement> movements_;
};

}  // namespace vermalia::loans
