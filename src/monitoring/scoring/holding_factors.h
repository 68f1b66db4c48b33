// The factors that go by what the customer holds and moves: 9 to 14.
#pragma once

#include "monitoring/scoring/payment_forms.h"
#include "monitoring/scoring/variants.h"
#include "suite/contribution_records.h"
#include "suite/customer_records.h"
#include "suite/lookup.h"

namespace vermalia::scoring {

class HoldingFactors {
 public:
  HoldingFactors(const Context& context, const Ovrma27Record& parameters, const FactorRules& rules);

  // Expects the factors cleared. No failed read stops the scoring: one of the contributions or the
  // loans leaves its factor cleared, and one of the savings or the movements keeps what was read.
  void fill(const CustomerRecord& customer, Ovrma29Record& score);

 private:
  void fill_contributions(const CustomerRecord& customer, Ovrma29Record& score);
  void fill_savings(const CustomerRecord& customer, Ovrma29Record& score);
  void fill_loan_balance(const CustomerRecord& customer, Ovrma29Record& score);
  void fill_loan_count(const CustomerRecord& customer, Ovrma29Record& score);

  Money savings_under(std::string_view institution, const IdentityDocument& document);
  template <class Take>
  Result<> for_each_loan(const CustomerRecord& customer, const LoanWalk& walk, Take take);

  std::string_view institution_;
  const Ovrma27Record& parameters_;
  const FactorRules& rules_;
  Lookup<ContributionRecord> contributions_;
  Table<SavingsAccountRecord> accounts_;
  Table<LoanRecord> loans_;
  PaymentForms payment_forms_;
};

}  // namespace vermalia::scoring
