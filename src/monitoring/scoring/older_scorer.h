// The eight older scores, which are neither weighted nor described. Nobody is exempt from them.
#pragma once

#include "frame/core_records.h"
#include "monitoring/scoring/scorer.h"
#include "suite/dates.h"
#include "suite/loan_records.h"
#include "suite/lookup.h"
#include "suite/system_records.h"

namespace vermalia::scoring {

class OlderScorer : public Scorer {
 public:
  // The parameters and the institution outlive the scorer.
  OlderScorer(const Context& context, const Ovrma27Record& parameters,
              const InstitutionRecord& institution);

  Result<Verdict> fill(const CustomerRecord& customer, Ovrma29Record& score) override;

 private:
  // What the scores go by, besides the two flags of the stored record.
  struct Facts {
    bool is_foreign = false;
    std::optional<LocalityCodeRecord> locality;
    bool is_newcomer = false;
    bool borrows_for_risky_activity = false;
  };

  Result<Facts> look_up(const CustomerRecord& customer);
  bool is_recent(Date seniority_date);
  Result<bool> borrows_for_risky_activity(const CustomerRecord& customer);
  bool names_risky_activity(const LoanApplicationRecord& application);
  void lay_out(const Facts& facts, Ovrma29Record& score) const;

  Context context_;
  const Ovrma27Record& parameters_;
  const InstitutionRecord& institution_;
  SuiteDates dates_;
  Lookup<CustomerDatesRecord> customer_dates_;
  CachedLookup<LocalityCodeRecord> localities_;
  Table<LoanRecord> loans_;
  Lookup<LoanApplicationRecord> applications_;
  CachedLookup<Ovrma10Record> activities_;
};

}  // namespace vermalia::scoring
