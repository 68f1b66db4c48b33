// What the monitors judge customers by, and what they leave out. Only the screens write them.
#pragma once

#include "fields/record.h"

namespace vermalia {

// Where an institution's profile amounts come from. Kept by `kInstitutionSwitches`. A new record
// has every source switched off, as an institution without one has.
struct InstitutionSwitchRecord : Record<28> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Char<4> own_profile_switch{};
  static constexpr Char<5> customer_profile_switch{};
  static constexpr Char<6> loan_profile_switch{};

  // The one value that turns each switch on.
  static constexpr char kOwnProfileOn = 'I';       // this module's tables
  static constexpr char kCustomerProfileOn = 'E';  // the customers module's
  static constexpr char kLoanProfileOn = 'B';      // the loans module's
};

// What a customer is expected to move. `kCustomerProfiles` and `kSecondCustomerProfiles` keep one
// for each customer, under a key tail of zeros. `kProfileEntries` keeps any number, to be added up
// from that key tail on.
struct CustomerProfileRecord : Record<304> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> customer_code{};
  static constexpr Text<12, 19> key_tail{};
  static constexpr Amount<31> profile_amount{};
};

// A loan movement that is not to be monitored. Kept by `kExclusions`.
struct ExclusionRecord : Record<1180> {
  static constexpr Text<0, 35> key_0{};               // the screens' own
  static constexpr Text<36, 47> excluded_movement{};  // the movement's key
  static constexpr Text<83, 36> key_1_tail{};         // counts from all zeros up

  static constexpr int kByMovement = 1;
};

}  // namespace vermalia
