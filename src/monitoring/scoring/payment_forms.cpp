/*
 * Keeps the largest movement of a customer in two groups: loan movements of class 05 in one,
 * savings and the remaining loan classes in the other, with class 13 left out. For each customer
 * the order is forget, then the notes for each account and loan, then fill, which scores how the
 * two largest were paid.
 */
#include "monitoring/scoring/payment_forms.h"

#include "schema/suite_tables.h"

namespace vermalia::scoring {
namespace {

using Score = Ovrma29Record;
using FormText = Field<Score::kSize, encoding::Text<15>>;

constexpr std::string_view kClassScoredApart = "05";
constexpr std::string_view kClassNotScored = "13";

// It is only a place to search from, so a 29 February that never was will do.
Date a_year_before(Date day) { return Date::of(day.year() - 1, day.month(), day.day()); }

// A group in which nothing was noted comes with the blank form that Largest starts with.
void fill_form(char form, const ChannelTable& channels, FormText text, Score::Points points,
               Score& score) {
  if (form == kInCash) {
    score.set(text, "Efectivo");
    score.set(points, channels[ChannelTable::cash_points]);
  } else if (form == kByTransfer) {
    score.set(text, "Transferencia");
    score.set(points, channels[ChannelTable::transfer_points]);
  }
}

}  // namespace

// The starting day is fixed here: for a working date of 15 May 2024 it is 15 May 2023.
PaymentForms::PaymentForms(const Context& context, size_t amounts_per_movement)
    : since_(a_year_before(context.working_date())),
      amounts_per_movement_(amounts_per_movement),
      savings_movements_(context, kSavingsMovements),
      loan_movements_(context, kLoanMovements) {}

void PaymentForms::forget() { scored_apart_ = of_the_rest_ = {}; }

void PaymentForms::note_movements_of(const SavingsAccountRecord& account) {
  using Movement = SavingsMovementRecord;
  const std::string_view account_key = account[SavingsAccountRecord::account_key];
  Movement first;
  // Must come before the two sets below, which it would wipe out. The rest of the key stays at
  // zeros, so the scan starts ahead of that day's movements.
  first.fill(Movement::key, '0');
  first.set(Movement::account_key, account_key);
  first.set(Movement::date, since_);
  for (const Movement& movement : savings_movements_.scan(first)) {
    // Another account ends the scan, but a movement not in force is only skipped, as later ones
    // may count.
    if (movement[Movement::account_key] != account_key) break;
    if (movement[Movement::state] != Movement::kInForce) continue;
    of_the_rest_.offer({movement[Movement::amount], movement[Movement::operation_class]});
  }
}

void PaymentForms::note_movements_of(const LoanRecord& loan) {
  using Movement = LoanMovementRecord;
  const std::string loan_key = loan.loan_key();
  for (const Movement& movement : loan_movements_.scan(Movement::first_of_loan(loan_key, since_))) {
    if (movement[Movement::loan_key] != loan_key) break;
    const std::string_view its_class = movement[Movement::movement_class];
    if (movement[Movement::state] != Movement::kInForce || its_class == kClassNotScored) continue;
    // The groups do not compete: a class 05 movement of 200 keeps its place beside a 500 of
    // another class.
    Largest& largest = its_class == kClassScoredApart ? scored_apart_ : of_the_rest_;
    // Stored, the total would have 15 digits: beyond them it is the largest amount.
    largest.offer({total_of(movement).saturated(), movement[Movement::operation_class]});
  }
}

void PaymentForms::fill(const Ovrma27Record& parameters, Score& score) const {
  fill_form(scored_apart_.form, parameters[Ovrma27Record::factor_13_channel_table],
            Score::factor_13_value, Score::factor_13_points, score);
  fill_form(of_the_rest_.form, parameters[Ovrma27Record::factor_14_channel_table],
            Score::factor_14_value, Score::factor_14_points, score);
}

Money PaymentForms::total_of(const LoanMovementRecord& movement) const {
  const MovementAmounts& amounts = movement[LoanMovementRecord::amounts];
  Money total;
  // Only the leading amounts are added, so the number must not exceed the slots there are. With 3
  // of 10, 20, 5 and 7 the total is 35.
  for (size_t i = 0; i < amounts_per_movement_; ++i) total += amounts[MovementAmounts::amounts[i]];
  return total;
}

}  // namespace vermalia::scoring
