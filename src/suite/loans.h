// Finding loans, and the charges that are taken off their movements.
#pragma once

#include "suite/loan_records.h"
#include "suite/lookup.h"

namespace vermalia {

class Loans {
 public:
  explicit Loans(const Context& context);

  // Among the current loans, then among the settled ones. `loan_key` is the institution, the
  // customer code and the loan number, as the loan's movements begin.
  Found<LoanRecord> find(std::string_view loan_key);

  // The sum of the loan's charges whose type is deductible. A charge of an unknown type is not.
  Result<Money> deductible_charges(const LoanRecord& loan);

 private:
  Lookup<LoanRecord> loans_;
  Table<LoanChargeRecord> charges_;
  CachedLookup<ChargeTypeRecord> charge_types_;
};

// What stands in for a loan that is not found: the key that was sought last, and zeros.
LoanRecord unknown_loan(std::string_view loan_key);

// Charges never make a total negative.
inline Money less_charges(Money total, Money charges) { return std::max(total - charges, Money()); }

}  // namespace vermalia
