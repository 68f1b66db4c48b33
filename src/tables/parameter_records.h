// Each institution's settings for the two monitors. Only the suite's screens write them.
#pragma once

#include "fields/record.h"

namespace vermalia {

// Of the loan-movement monitoring. Kept by `kLoanParameters`.
struct Ovrma18ParameterRecord : Record<272> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Digits<4, 3> profile_percentage{};  // of the profile amount: the limit
  // The days of the split-payment window. The look-back window has 31 days for each.
  static constexpr Digits<7, 3> look_back_period{};
  static constexpr Char<10> locality_check_switch{};  // 'N': the check is not made
  static constexpr Amount<12> payment_threshold{};    // the checks use it lowered by 1.00
  static constexpr Amount<23> split_payment_minimum{};
  static constexpr Digits<31, 3> loan_term_percentage{};  // with more left, a payoff is early
  static constexpr Repeated<34, 2, encoding::Text<100>> mail_recipients{};
  static constexpr Char<234> exclusion_list_switch{};     // 'S': the list is not consulted
  static constexpr Amount<235> early_payoff_threshold{};  // checked from this total up
  static constexpr Amount<243> locality_threshold{};      // checked above this total
};

// Of the periodic scan. Kept by `kScanParameters`. The signs of its amounts mean nothing.
struct Ovrma42ParameterRecord : Record<557> {
  // The settings that each of the three evaluated modules has for itself.
  struct RuleBlock {
    Field<kSize, encoding::Char> locality_check_switch;  // 'N': the checks are not made
    Field<kSize, encoding::Amount> locality_threshold;   // checked above this total
    Field<kSize, encoding::Amount> payment_threshold;    // of the loans, used lowered by 1.00
  };

  static constexpr Text<0, 4> institution_code{};
  static constexpr Digits<4, 3> profile_percentage{};  // of the profile amount: the limit
  static constexpr Digits<7, 3> accumulation_months{};
  static constexpr Digits<10, 3> split_payment_months{};
  static constexpr RuleBlock loans{Char<22>(), Amount<23>(), Amount<44>()};
  static constexpr Digits<32, 3> loan_term_percentage{};  // with more left, a payoff is early
  static constexpr Amount<36> early_payoff_threshold{};   // checked from this total up
  static constexpr RuleBlock savings{Char<52>(), Amount<53>(), Amount<61>()};
  static constexpr RuleBlock contributions{Char<86>(), Amount<87>(), Amount<95>()};
  static constexpr Repeated<137, 4, encoding::Text<100>> mail_recipients{};
};

}  // namespace vermalia
