// The pass over the collected movements, customer by customer.
#pragma once

#include "monitoring/profile_cascade.h"
#include "monitoring/scan/case_book.h"
#include "monitoring/scan/collected_movements.h"
#include "monitoring/scan/outcome.h"
#include "suite/customers.h"
#include "suite/loans.h"

namespace vermalia::scan {

class Evaluation {
 public:
  Evaluation(const Context& context, const Settings& settings, const Period& period,
             CaseBook& cases);

  // Records a case for each unusual group. Stops at a document that no customer has.
  Result<> run(CollectedMovements& collected);

 private:
  using Groups = std::vector<MovementList>;

  Result<Progress> evaluate_owner(std::vector<CollectedMovement>& movements);
  Result<> evaluate_customer(const CustomerRecord& customer,
                             const std::vector<CollectedMovement>& movements, const Groups& groups);
  Result<> evaluate_group(const Subject& subject, const MovementList& group);
  Result<> evaluate(const Subject& subject, const CollectedMovement& movement);
  Result<Money> profile_limit(const CustomerRecord& customer, const Groups& groups);
  Found<LoanRecord> loan_of(const CollectedMovement& movement);

  Context context_;
  const Settings& settings_;
  CaseBook& cases_;
  Customers customers_;
  Loans loans_;
  OperationClasses classes_;
  ProfileCascade profiles_;
  Rules rules_;
  // The last answer, since a customer's loan movements are mostly of one loan.
  std::string loan_key_;
  std::optional<LoanRecord> loan_;
};

}  // namespace vermalia::scan
