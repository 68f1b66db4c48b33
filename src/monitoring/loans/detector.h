// The six checks that decide whether a daily aggregate is an unusual operation.
#pragma once

#include <span>
#include <string>

#include "monitoring/checks.h"
#include "monitoring/loans/daily_aggregates.h"
#include "monitoring/loans/window.h"
#include "monitoring/profile_cascade.h"
#include "tables/parameter_records.h"

namespace vermalia::loan_monitoring {

// What the institution has set, and the period that the caller has asked for.
struct Settings : MonitorSettings<Ovrma18ParameterRecord> {
  Period period;
};

// The movements of each window whose check has fired. They last until the next examination.
using Findings = AlertFindings<std::span<const CountedMovement>>;

// Every check is made, whatever the others have found. A loan and its limit are looked up once for
// all the aggregates that follow one another.
class Detector {
 public:
  Detector(const Context& context, const Settings& settings, OperationClasses& classes,
           const AlertedOperations& alerted);

  // `alerted` must have been turned to the customer.
  Result<Findings> examine(const DailyAggregate& aggregate, const CustomerRecord& customer);

  // Takes the movements of an operation that has just got its alert out of the windows.
  void drop_alerted();

 private:
  Result<> turn_to_loan(const DailyAggregate& aggregate);
  Result<> move_windows(Date day);

  void check_total(Money total, Findings& findings) const;
  void check_windows(Date day, Findings& findings);
  void check_locality(const DailyAggregate& aggregate, Money total, const CustomerRecord& customer,
                      Findings& findings);

  const Ovrma18ParameterRecord& parameters_;
  Money payment_threshold_;
  EarlySettlementRule settlement_rule_;
  Period look_back_period_;

  SuiteDates dates_;
  Loans loans_;
  ProfileCascade profiles_;
  OfficeCheck offices_;
  History history_;
  Window look_back_;
  Window split_payments_;

  std::string loan_key_;
  LoanRecord loan_;
  Money profile_limit_;
};

}  // namespace vermalia::loan_monitoring
