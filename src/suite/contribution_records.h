// The records of the members' contributions.
#pragma once

#include "fields/record.h"

namespace vermalia {

// `kContributions` and `kAlternateContributions`: all that a member has paid in.
struct ContributionRecord : Record<76> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr Text<12, 3> currency_code{};
  static constexpr Amount<39> balance{};
};

// `kContributionMovements`.
struct ContributionMovementRecord : Record<140> {
  static constexpr Text<0, 48> key{};
  static constexpr Text<0, 12> customer_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> customer_code{};
  static constexpr Text<12, 3> currency_code{};
  static constexpr DisplayDate<15> date{};
  static constexpr Digits<23, 8> sequence{};
  static constexpr Text<31, 6> transaction_number{};
  static constexpr Text<37, 2> movement_code{};
  static constexpr Text<39, 6> operation_code{};
  static constexpr Text<45, 3> office_code{};
  static constexpr Amount<107> amount{};
  static constexpr Char<123> operation_class{};

  static constexpr int kByDate = 1;  // after the institution

  static constexpr std::string_view kPayment = "01";  // a movement code
};

}  // namespace vermalia
