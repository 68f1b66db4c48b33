// Factors 13 and 14: how a customer's largest movements were paid.
#pragma once

#include "frame/table.h"
#include "suite/loan_movement_record.h"
#include "suite/loan_records.h"
#include "suite/savings_records.h"
#include "tables/score_record.h"

namespace vermalia::scoring {

// It looks at the movements in force from a year before the working date on, with no upper limit.
// Of equal ones the first noted counts, and one that is not above zero never does. A failed read
// ends that loan's or that account's movements, and nothing else.
class PaymentForms {
 public:
  PaymentForms(const Context& context, size_t amounts_per_movement);

  // Before each customer.
  void forget();
  void note_movements_of(const SavingsAccountRecord& account);
  void note_movements_of(const LoanRecord& loan);

  // Only cash and transfers are scored. Any other form leaves its factor as it is.
  void fill(const Ovrma27Record& parameters, Ovrma29Record& score) const;

 private:
  struct Largest {
    Money amount;
    char form = ' ';

    void offer(Largest movement) {
      if (movement.amount > amount) *this = movement;
    }
  };

  Money total_of(const LoanMovementRecord& movement) const;

  Date since_;
  size_t amounts_per_movement_;
  Table<SavingsMovementRecord> savings_movements_;
  Table<LoanMovementRecord> loan_movements_;
  Largest scored_apart_;  // of the one class of loan movements that has a factor to itself
  Largest of_the_rest_;
};

}  // namespace vermalia::scoring
