// The fifteen weighted factors of a customer's risk.
#pragma once

#include "monitoring/scoring/holding_factors.h"
#include "monitoring/scoring/personal_factors.h"
#include "monitoring/scoring/scorer.h"

namespace vermalia::scoring {

class FactorScorer : public Scorer {
 public:
  // The parameters and the rules outlive the scorer.
  FactorScorer(const Context& context, const Ovrma27Record& parameters, const FactorRules& rules);

  Result<Verdict> fill(const CustomerRecord& customer, Ovrma29Record& score) override;

 private:
  const Ovrma27Record& parameters_;
  PersonalFactors personal_;
  HoldingFactors holdings_;
};

}  // namespace vermalia::scoring
