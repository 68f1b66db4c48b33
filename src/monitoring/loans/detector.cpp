#include "monitoring/loans/detector.h"

namespace vermalia::loan_monitoring {
namespace {

using Parameters = Ovrma18ParameterRecord;

// The look-back period is a number of days to the split-payment window, and one of long months to
// the look-back window.
constexpr int kDaysInALongMonth = 31;

}  // namespace

Detector::Detector(const Context& context, const Settings& settings, OperationClasses& classes,
                   const AlertedOperations& alerted)
    : parameters_(settings.parameters),
      payment_threshold_(lowered_threshold(parameters_[Parameters::payment_threshold])),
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
  const Date day = aggregate[DailyAggregate::date];
  if (const auto turned = turn_to_loan(aggregate); !turned) return turned.error();
  if (const auto moved = move_windows(day); !moved) return moved.error();
  const Money total = aggregate.total();
  if (!total.fits() || !look_back_.total().fits() || !split_payments_.total().fits()) {
    return kSumTooLarge;
  }

  Findings findings;
  check_total(total, findings);
  check_windows(day, findings);
  check_locality(aggregate, total, customer, findings);
  // An unknown loan has no term, so it is never found to be settled early.
  findings.note_loan(dates_, settlement_rule_, loan_, day, total);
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
  profile_limit_ = profiles_.amount_of(aggregate[DailyAggregate::customer_key], loan_)
                       .percent(parameters_[Parameters::profile_percentage]);
  return {};
}

Result<> Detector::move_windows(Date day) {
  if (auto moved = look_back_.move_to(loan_, look_back_period_); !moved) return moved;
  return split_payments_.move_to(
      loan_, Period{day, day}.extended_back(parameters_[Parameters::look_back_period]));
}

void Detector::check_total(Money total, Findings& findings) const {
  if (total > profile_limit_) findings.note(AlertRecord::profile_total, total);
  if (total > payment_threshold_) findings.note(AlertRecord::payment_total, total);
}

void Detector::check_windows(Date day, Findings& findings) {
  const auto days_in = [&](const Window& window) {
    return dates_.days_between(window.period().first_day, day);
  };
  if (look_back_.total() > profile_limit_) {
    findings.note_look_back(days_in(look_back_), look_back_.total(), look_back_.movements());
  }
  if (split_payments_.total() > payment_threshold_) {
    findings.note_split_payments(days_in(split_payments_), split_payments_.total(),
                                 split_payments_.movements());
  }
}

void Detector::check_locality(const DailyAggregate& aggregate, Money total,
                              const CustomerRecord& customer, Findings& findings) {
  if (parameters_[Parameters::locality_check_switch] != 'N' &&
      total > parameters_[Parameters::locality_threshold] &&
      offices_.is_distant(aggregate[DailyAggregate::office_code], customer)) {
    findings.note(AlertRecord::customer_locality, customer[CustomerRecord::locality]);
  }
}

}  // namespace vermalia::loan_monitoring
