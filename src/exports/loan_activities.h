// The economic activity that a loan is for.
#pragma once

#include <string>

#include "exports/export_outcome.h"
#include "suite/loan_records.h"
#include "suite/lookup.h"

namespace vermalia::exports {

// What a failed read of the loan's product means.
enum class OnProductFailure { stop, no_activity };

class LoanActivities {
 public:
  LoanActivities(const Context& context, OnProductFailure on_product_failure);

  // The first that the loan's application names, or else that of its product, if it has one.
  Outcome<std::optional<std::string>> of(const LoanRecord& loan);

 private:
  Lookup<LoanApplicationRecord> applications_;
  CachedLookup<LoanProductRecord> products_;
  OnProductFailure on_product_failure_;
};

}  // namespace vermalia::exports
