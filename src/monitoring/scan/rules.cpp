#include "monitoring/scan/rules.h"

namespace vermalia::scan {
namespace {

using C = CollectedMovement;
using P = Ovrma42ParameterRecord;

// Whether the office of the movement is looked up as well as that of its account.
bool has_second_office(const CollectedMovement& movement, std::string_view account_office,
                       const std::optional<LoanRecord>& loan) {
  if (movement.module_code() == kSavingsModule) return movement.office_code() != account_office;
  if (movement.module_code() != kLoansModule) return false;
  return !loan || (*loan)[LoanRecord::office_code] != account_office;
}

EarlySettlementRule early_settlement_rule(const P& parameters) {
  return {parameters[P::early_payoff_threshold].abs(), parameters[P::loan_term_percentage]};
}

}  // namespace

bool is_evaluated(const CollectedMovement& movement) {
  return is_one_of(movement.module_code(), {kLoansModule, kContributionsModule, kSavingsModule});
}

Rules::Rules(const Context& context, const P& parameters, const Period& period)
    : parameters_(parameters), period_(period), dates_(context), offices_(context) {}

Result<Findings> Rules::apply(const Subject& subject, const CollectedMovement& movement,
                              const std::optional<LoanRecord>& loan) {
  const Limits limits = limits_of(movement.module_code());
  const Date day = movement[C::date];
  const Money total = movement[C::total];
  const Window first = window(subject, movement, parameters_[P::accumulation_months]);
  const Window second = window(subject, movement, parameters_[P::split_payment_months]);
  if (!total.fits() || !first.total.fits() || !second.total.fits()) return kSumTooLarge;

  Findings findings;
  const auto days_in = [&](const Window& window) {
    return dates_.days_between(window.first_day, day);
  };
  if (total > subject.profile_limit) findings.note(AlertRecord::profile_total, total);
  if (first.total > subject.profile_limit) {
    findings.note_look_back(days_in(first), first.total, first.movements);
  }
  if (limits.checks_locality && total > limits.locality_threshold &&
      is_distant(subject.customer, movement, loan)) {
    findings.note(AlertRecord::customer_locality, subject.customer[CustomerRecord::locality]);
  }
  if (total > limits.payment_threshold) findings.note(AlertRecord::payment_total, total);
  if (second.total > limits.payment_threshold) {
    findings.note_split_payments(days_in(second), second.total, second.movements);
  }
  if (loan) findings.note_loan(dates_, early_settlement_rule(parameters_), *loan, day, total);
  return findings;
}

Rules::Limits Rules::limits_of(std::string_view module_code) const {
  const bool is_loan = module_code == kLoansModule;
  const P::RuleBlock& others = module_code == kSavingsModule ? P::savings : P::contributions;
  const P::RuleBlock& block = is_loan ? P::loans : others;
  const Money payment_threshold = parameters_[block.payment_threshold].abs();
  return {parameters_[block.locality_check_switch] != 'N',
          parameters_[block.locality_threshold].abs(),
          is_loan ? lowered_threshold(payment_threshold) : payment_threshold};
}

Window Rules::window(const Subject& subject, const CollectedMovement& movement, int64_t months) {
  const Date first_day = dates_.months_before(movement[C::date], months);
  period_.first_day = first_day.text();
  period_.last_day = movement.text(C::date);
  return subject.history.window(first_day, movement);
}

// Only savings have an account. For the other two modules its office is "000".
bool Rules::is_distant(const CustomerRecord& customer, const CollectedMovement& movement,
                       const std::optional<LoanRecord>& loan) {
  const std::string_view account_office =
      movement[C::references][MovementReferences::account_office];
  return offices_.is_distant(account_office, customer) ||
         (has_second_office(movement, account_office, loan) &&
          offices_.is_distant(movement.office_code(), customer));
}

}  // namespace vermalia::scan
