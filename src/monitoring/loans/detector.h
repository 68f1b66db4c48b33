// The six checks that decide whether a daily aggregate is an unusual operation.
#pragma once

#include <span>
#include <string>

#include "monitoring/checks.h"
#include "monitoring/loans/daily_aggregates.h"
#include "monitoring/loans/window.h"
#include "monitoring/profile_cascade.h"
#include "tables/parameter_records.h"

namespace vermalia::loans {

// What the institution has set, and the period that the caller has asked for.
struct Settings : MonitorSettings<Ovrma18ParameterRecord> {
  Period period;
};

// The movements of a window. They last until the next examination.
using MovementRun = std::span<const CountedMovement>;
using Findings = AlertFindings<MovementRun>;

// A loan and its limit are looked up once for all the aggregates that follow one another.
class Detector {
 public:
  Detector(const Context& context, const Settings& settings, OperationClasses& classes,
           const AlertedOperations& alerted);

  Result<Findings> examine(const DailyAggregate& aggregate, const CustomerRecord& customer);

  // Takes the movements of an operation that has just got its alert out of the windows.
  void drop_alerted();

 private:
  Result<> turn_to_loan(const DailyAggregate& aggregate);
  Result<> move_windows(Date day);
  OperationFacts<MovementRun> facts_of(const DailyAggregate& aggregate,
                                       const CustomerRecord& customer) const;

  const Ovrma18ParameterRecord& parameters_;
  AlertLimits limits_;  // with the profile limit of the loan
  EarlySettlementRule settlement_rule_;
  Period look_back_period_;

  SuiteDates dates_;
  Loans loans_;
  ProfileCascade profiles_;
  OfficeCheck offices_;
  LoanHistory history_;
  Window look_back_;
  Window split_payments_;

  std::string loan_key_;
  LoanRecord loan_;
};

}  // namespace vermalia::loans
