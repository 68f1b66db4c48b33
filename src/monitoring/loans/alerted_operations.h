// Which operations have an alert already.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "frame/table.h"
#include "suite/loan_movement_record.h"
#include "tables/loan_alert_records.h"

namespace vermalia::loans {

// A new header for the movement's operation, still without key, working date and stamp.
AlertHeaderRecord header_for(const LoanMovementRecord& movement);

// An operation is a loan, a date, a transaction number and an office. All its movements share one
// alert, whatever their class and operation code. This holds those of one customer at a time.
class AlertedOperations {
 public:
  explicit AlertedOperations(const Context& context);

  // Reads the customer's alert headers, unless they are the ones held.
  Result<> turn_to(std::string_view customer_key);

  // `movement` is one of the customer turned to.
  bool includes(const LoanMovementRecord& movement) const;
  void add(const LoanMovementRecord& movement);

 private:
  Table<AlertHeaderRecord> headers_;
  std::string customer_key_;
  std::unordered_set<std::string> operations_;
};

}  // namespace vermalia::loans
