/*
 * Keeps the customer's movements from one table scan in key order and answers each request with
 * the tail of that list. A request that starts at or after the scan's own start, for the same
 * customer, costs no table access; any other replaces the whole list.
 */
#include "monitoring/loans/loan_history.h"

#include "monitoring/loans/selection.h"
#include "monitoring/search_end.h"
#include "schema/suite_tables.h"

namespace vermalia::loans {

using Movement = LoanMovementRecord;

LoanHistory::LoanHistory(const Context& context, OperationClasses& classes,
                         const AlertedOperations& alerted)
    : table_(context, kLoanMovements), classes_(classes), alerted_(alerted) {}

Result<std::span<const CountedMovement>> LoanHistory::from(std::string_view loan_key, Date day) {
  const auto start = Movement::first_of_loan(loan_key, day);
  if (!covers(start)) {
    if (const auto read = read_from(start); !read) return read.error();
  }
  // The binary search relies on key order, which the scan gives and which dropping alerted
  // movements keeps.
  const auto first = std::ranges::partition_point(movements_, [&](const CountedMovement& counted) {
    return counted.record[Movement::key] < start[Movement::key];
  });
  return std::span<const CountedMovement>(first, movements_.end());
}

void LoanHistory::drop_alerted() {
  std::erase_if(movements_,
                [&](const CountedMovement& counted) { return alerted_.includes(counted.record); });
}

// A reading begun at loan 5, day 10 serves loan 5 from day 12 and loan 7 from day 1, but not loan
// 5 from day 3.
bool LoanHistory::covers(const Movement& start) const {
  return start_ && (*start_)[Movement::customer_key] == start[Movement::customer_key] &&
         (*start_)[Movement::key] <= start[Movement::key];
}

Result<> LoanHistory::read_from(const Movement& start) {
  start_ = start;
  movements_.clear();
  auto stored = table_.scan(start);
  for (Movement& movement : stored) {
    // A change of loan does not end the reading, because a window may also take the customer's
    // later loans.
    if (movement[Movement::customer_key] != start[Movement::customer_key]) break;
    if (!is_monitored(movement) || alerted_.includes(movement)) continue;
    if (auto classified = classes_.classify(movement); !classified) return classified;
    movements_.push_back({movement, movement.total()});
  }
  return end_of(stored);
}

}  // namespace vermalia::loans
