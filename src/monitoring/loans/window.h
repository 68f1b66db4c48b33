// The movements around an aggregate, and what they come to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "monitoring/loans/loan_history.h"
#include "monitoring/loans/period.h"
#include "suite/loans.h"

namespace vermalia::loans {

// Where the two windows differ.
struct WindowRule {
  // Whether the customer's loans that sort after the aggregate's count too. Earlier ones never do.
  bool takes_later_loans = false;
  // When given, the movements of one key are a payment, and a smaller payment adds nothing.
  std::optional<Money> least_payment;
};

// Each movement of the class with charges takes all the deductible charges of the aggregate's loan
// off the running total: that of its payment where the rule has payments, otherwise the window's.
class Window {
 public:
  Window(WindowRule rule, LoanHistory& history, Loans& loans);

  // The aggregates of one loan mostly ask for the same period, which is then added up only once.
  Result<> move_to(const LoanRecord& loan, Period period);
  // Call it when the history has changed.
  void forget() { loan_key_.clear(); }

  Period period() const { return period_; }
  Money total() const { return total_; }
  // In key order, with those of the payments that were too small.
  const std::vector<CountedMovement>& movements() const { return movements_; }

 private:
  Result<> collect();
  Result<Money> charges_of(const LoanRecord& loan);
  Money add_up(Money charges) const;

  WindowRule rule_;
  LoanHistory& history_;
  Loans& loans_;
  std::string loan_key_;
  Period period_;
  std::vector<CountedMovement> movements_;
  Money total_;
};

}  // namespace vermalia::loans
