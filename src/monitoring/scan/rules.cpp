/*
 * Judges one movement of a customer. `apply` picks the limits of the movement's module, gathers
 * the facts from the customer's cash history, hands the split-payment window back to the caller,
 * and adds the facts that need further look-ups. The shared `check` then compares facts with
 * limits. The parameters are only read, while the caller's period is written to by each call.
 */
#include "monitoring/scan/rules.h"

namespace vermalia::scan {
namespace {

using Parameters = Ovrma42ParameterRecord;

// Whether the office of the movement is looked up as well as that of its account.
bool has_second_office(const CollectedMovement& movement, std::string_view account_office,
                       const std::optional<LoanRecord>& loan) {
  // A savings movement made at its account's own office needs one look-up, not two: with both at
  // 012 the answer is false, with 034 against 012 it is true.
  if (movement.module_code() == kSavingsModule) return movement.office_code() != account_office;
  if (movement.module_code() != kLoansModule) return false;
  return !loan || (*loan)[LoanRecord::office_code] != account_office;
}

EarlySettlementRule early_settlement_rule(const Parameters& parameters) {
  // The sign of a stored threshold is ignored: -500.00 works as 500.00. The same holds for the
  // thresholds in limits_of.
  return {parameters[Parameters::early_payoff_threshold].abs(),
          parameters[Parameters::loan_term_percentage]};
}

}  // namespace

bool is_evaluated(const CollectedMovement& movement) {
  return is_one_of(movement.module_code(), {kLoansModule, kContributionsModule, kSavingsModule});
}

Rules::Rules(const Context& context, const Parameters& parameters, const Period& period)
    : parameters_(parameters), period_(period), dates_(context), offices_(context) {}

Result<Findings> Rules::apply(const Subject& subject, const CollectedMovement& movement,
                              const std::optional<LoanRecord>& loan) {
  const AlertLimits limits = limits_of(movement.module_code(), subject.profile_limit);
  OperationFacts<MovementRun> operation = facts_of(subject, movement, loan);
  // Done before any check, so the caller's period changes even when the movement turns out to be
  // usual or is refused.
  hand_back(operation.split_payments, movement);
  // A refused movement needs no more look-ups.
  if (operation.sums_fit()) {
    // The office look-ups are made only if the limits ask for them at this total. When the sums do
    // not fit, `check` still gets the movement, with both of these facts as facts_of left them.
    operation.is_distant =
        limits.checks_locality_of(operation.total) && is_distant(subject.customer, movement, loan);
    if (loan) {
      operation.settled_early_by = days_settled_early(dates_, early_settlement_rule(parameters_),
                                                      *loan, operation.day, operation.total);
    }
  }
  Result<Findings> findings = check(limits, operation);
  if (findings) findings->count_window_days(dates_);
  return findings;
}

AlertLimits Rules::limits_of(std::string_view module_code, Money profile_limit) const {
  const bool is_loan = module_code == kLoansModule;
  // Whatever is neither a loan nor savings gets the block for contributions. That is right only
  // because is_evaluated lets no fourth module through, so a new module needs changes in both
  // places.
  const Parameters::RuleBlock& others =
      module_code == kSavingsModule ? Parameters::savings : Parameters::contributions;
  const Parameters::RuleBlock& block = is_loan ? Parameters::loans : others;
  const Money payment_threshold = parameters_[block.payment_threshold].abs();
  // Only loans have their payment threshold lowered. The locality check is off for 'N' alone; a
  // blank switch leaves it on.
  return {.profile_limit = profile_limit,
          .payment_threshold = is_loan ? lowered_threshold(payment_threshold) : payment_threshold,
          .checks_locality = parameters_[block.locality_check_switch] != 'N',
          .locality_threshold = parameters_[block.locality_threshold].abs()};
}

// The split-payment window is examined last.
OperationFacts<MovementRun> Rules::facts_of(const Subject& subject,
                                            const CollectedMovement& movement,
                                            const std::optional<LoanRecord>& loan) {
  // Braced initialisers are evaluated in the order written, which fixes the order of the two
  // windows. `.loan` points into the caller's optional, so the facts must not outlive it.
  return {
      .day = movement[CollectedMovement::date],
      .total = movement[CollectedMovement::total],
      .look_back = window(subject, movement, parameters_[Parameters::accumulation_months]),
      .split_payments = window(subject, movement, parameters_[Parameters::split_payment_months]),
      .locality = subject.customer[CustomerRecord::locality],
      .loan = loan ? &*loan : nullptr};
}

Window Rules::window(const Subject& subject, const CollectedMovement& movement, int64_t months) {
  // Counted from the movement's own date and not from the period's first day, so two movements of
  // one customer can have different windows.
  return subject.history.window(dates_.months_before(movement[CollectedMovement::date], months),
                                movement);
}

// The caller sees its first and last day turned to those of the window.
void Rules::hand_back(const Window& window, const CollectedMovement& movement) {
  period_.first_day = window.first_day.text();
  period_.last_day = movement.text(CollectedMovement::date);
}

// Only savings have an account. For the other two modules its office is "000".
bool Rules::is_distant(const CustomerRecord& customer, const CollectedMovement& movement,
                       const std::optional<LoanRecord>& loan) {
  const std::string_view account_office =
      movement[CollectedMovement::references][MovementReferences::account_office];
  // A distant account office settles the answer without a second look-up. Otherwise the movement's
  // own office can still make it distant.
  return offices_.is_distant(account_office, customer) ||
         (has_second_office(movement, account_office, loan) &&
          offices_.is_distant(movement.office_code(), customer));
}

}  // namespace vermalia::scan
