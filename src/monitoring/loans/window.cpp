/*
 * Gathers the movements of a period from the customer's history and works out their total less
 * charges. move_to() goes through collect(), charges_of() and add_up() in that order, since the
 * last two work on the movements just collected.
 */
#include "monitoring/loans/window.h"

#include <utility>

namespace vermalia::loans {
namespace {

using Movement = LoanMovementRecord;

bool bears_charges(const CountedMovement& counted) {
  return counted.record[Movement::movement_class] == Movement::kClassWithCharges;
}

}  // namespace

Window::Window(WindowRule rule, LoanHistory& history, Loans& loans)
    : rule_(rule), history_(history), loans_(loans) {}

Result<> Window::move_to(const LoanRecord& loan, Period period) {
  std::string loan_key = loan.loan_key();
  if (loan_key == loan_key_ && period == period_) return {};
  loan_key_ = std::move(loan_key);
  period_ = period;

  if (auto collected = collect(); !collected) return collected;
  const Result<Money> charges = charges_of(loan);
  if (!charges) return charges.error();
  total_ = add_up(*charges);
  return {};
}

Result<> Window::collect() {
  const auto candidates = history_.from(loan_key_, period_.first_day);
  if (!candidates) return candidates.error();
  movements_.clear();
  for (const CountedMovement& counted : *candidates) {
    const Date date = counted.record[Movement::date];
    const bool is_past_the_loan =
        counted.record[Movement::loan_key] != loan_key_ || date > period_.last_day;
    // Movements come by loan and then by date, so a window of one loan can end here. With later
    // loans it has to go on, because the next loan may have days within the period again.
    if (is_past_the_loan && !rule_.takes_later_loans) break;
    if (period_.includes(date)) movements_.push_back(counted);
  }
  return {};
}

// The loan's charges are looked up only when some movement in the window bears them.
Result<Money> Window::charges_of(const LoanRecord& loan) {
  if (std::ranges::none_of(movements_, bears_charges)) return Money();
  return loans_.deductible_charges(loan);
}

// With a least payment of 100, movements of 60 and 50 under one key count as 110, and a single 70
// under the next key adds nothing: the total is 110. Without a least payment, the whole window is
// one running sum.
Money Window::add_up(Money charges) const {
  Money total;
  Money running;
  const auto flush = [&] {
    if (!rule_.least_payment || running >= *rule_.least_payment) total += running;
    running = Money();
  };
  std::string_view payment;
  for (const CountedMovement& counted : movements_) {
    if (rule_.least_payment && counted.record[Movement::key] != payment) flush();
    payment = counted.record[Movement::key];
    running += counted.total;
    if (bears_charges(counted)) running = less_charges(running, charges);
  }
  // No further key follows the last payment to flush it, and without a least payment this is the
  // only flush.
  flush();
  return total;
}

}  // namespace vermalia::loans
