#include "monitoring/loans/detector.h"

namespace vermalia::loans {
namespace {

using Parameters = Ovrma18ParameterRecord;

// The look-back period is a number of days to the split-payment window, and one of long months to
// the look-back window.
constexpr int kDaysInALongMonth = 31;

WindowTotal<MovementRun> total_of(const Window& window) {
  return {window.period().first_day, window.total(), window.movements()};
}

}  // namespace

Detector::Detector(const Context& context, const Settings& settings, OperationClasses& classes,
                   const AlertedOperations& alerted)
    : parameters_(settings.parameters),
      limits_{.payment_threshold = lowered_threshold(parameters_[Parameters::payment_threshold]),
              .checks_locality = parameters_[Parameters::locality_check_switch] != 'N',
              .locality_threshold = parameters_[Parameters::locality_threshold]},
      settlement_rule_{parameters_[Parameters::early_payoff_threshold],
                       parameters_[Parameters::loan_term_percentage]},
      look_back_period_(settings.period.extended_back(parameters_[Parameters::look_back_period] *
                                                      kDaysInALongMonth)),
      dates_(context),
      loans_(context),
      profiles_(context, settings.switches, kLoanMonitoringProfiles),
      offices_(context),
      history_(context, classes, alerted),
      look_back_({.takes_later_loans = true}, history_, loans_),
      split_payments_({.least_payment = parameters_[Parameters::split_payment_minimum]}, history_,
                      loans_) {}

Result<Findings> Detector::examine(const DailyAggregate& aggregate,
                                   const CustomerRecord& customer) {
  if (const auto turned = turn_to_loan(aggregate); !turned) return turned.error();
  if (const auto moved = move_windows(aggregate[DailyAggregate::date]); !moved) {
    return moved.error();
  }
  OperationFacts<MovementRun> operation = facts_of(aggregate, customer);
  // A refused operation needs no more look-ups.
  if (operation.sums_fit()) {
    operation.is_distant = limits_.checks_locality_of(operation.total) &&
                           offices_.is_distant(aggregate[DailyAggregate::office_code], customer);
    // An unknown loan has no term, so it is never found to be settled early.
    operation.settled_early_by =
        days_settled_early(dates_, settlement_rule_, loan_, operation.day, operation.total);
  }
  Result<Findings> findings = check(limits_, operation);
  if (findings) findings->count_window_days(dates_);
  return findings;
}

void Detector::drop_alerted() {
  history_.drop_alerted();
  look_back_.forget();
  split_payments_.forget();
}

Result<> Detector::turn_to_loan(const DailyAggregate& aggregate) {
  const std::string_view loan_key = aggregate[DailyAggregate::loan_key];
  if (loan_key == loan_key_) return {};
  const Found<LoanRecord> found = loans_.find(loan_key);
  if (!found) return found.error();
  loan_key_ = loan_key;
  loan_ = *found ? **found : unknown_loan(loan_key);
  limits_.profile_limit = profiles_.amount_of(aggregate[DailyAggregate::customer_key], loan_)
                              .percent(parameters_[Parameters::profile_percentage]);
  return {};
}

Result<> Detector::move_windows(Date day) {
  if (auto moved = look_back_.move_to(loan_, look_back_period_); !moved) return moved;
  return split_payments_.move_to(
      loan_, Period{day, day}.extended_back(parameters_[Parameters::look_back_period]));
}

OperationFacts<MovementRun> Detector::facts_of(const DailyAggregate& aggregate,
                                               const CustomerRecord& customer) const {
  return {.day = aggregate[DailyAggregate::date],
          .total = aggregate.total(),
          .look_back = total_of(look_back_),
          .split_payments = total_of(split_payments_),
          .locality = customer[CustomerRecord::locality],
          .loan = &loan_};
}

}  // namespace vermalia::loans
