// What both monitors store of an unusual operation: its number, and what the checks found.
#pragma once

#include "fields/record.h"
#include "tables/stamps.h"

namespace vermalia {

// Names an alert or a case, and leads every record that belongs to it.
struct AlertKey : Record<20> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Digits<4, 4> sequence_year{};  // of the institution's first number, for good
  static constexpr Digits<8, 12> sequence_counter{};
};

// The last number that an institution has drawn. Kept by `kAlertSequences` for the alerts and by
// `kCaseSequences` for the cases; the table's key is the institution alone.
struct AlertSequenceRecord : Record<40> {
  static constexpr Group<0, AlertKey> last_key{};
  static constexpr Group<20, AuditStamp> stamp{};
};

// The findings of the checks. Kept by `kAlerts` for the alerts and by `kCaseAlerts` for the cases.
struct AlertRecord : Record<163> {
  static constexpr Group<0, AlertKey> alert_key{};
  // The operation alone exceeds the customer's profile.
  static constexpr Amount<20> profile_total{};
  // The look-back window exceeds the profile.
  static constexpr Digits<28, 4> look_back_days{};
  static constexpr Amount<32> look_back_total{};
  // The operation was made outside this locality. The export looks only at its first level.
  static constexpr Text<40, 16> customer_locality{};
  static constexpr Text<40, 4> locality_first_level{};
  // No finding: a code of the loan, or "000" without one.
  static constexpr Text<56, 3> loan_code{};
  // Unless blank, someone other than the borrower paid. No check of the module sets it.
  static constexpr Text<59, 2> other_payer{};
  // The operation alone exceeds the payment threshold.
  static constexpr Amount<119> payment_total{};
  // The split-payment window exceeds the payment threshold.
  static constexpr Digits<127, 4> split_days{};
  static constexpr Amount<131> split_total{};
  // The loan was paid off with this many days of its term left.
  static constexpr Digits<139, 4> payoff_days{};
  static constexpr Group<143, AuditStamp> stamp{};

  // What a check that does not fire leaves in its fields.
  static AlertRecord without_findings() {
    AlertRecord alert;
    alert.set(profile_total, Money());
    alert.set(look_back_days, 0);
    alert.set(look_back_total, Money());
    alert.fill(customer_locality, '0');
    alert.fill(loan_code, '0');
    alert.set(payment_total, Money());
    alert.set(split_days, 0);
    alert.set(split_total, Money());
    alert.set(payoff_days, 0);
    return alert;
  }
};

}  // namespace vermalia
