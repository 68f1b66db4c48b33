// What makes a loan operation relevant to the authority on a given day.
#pragma once

#include <cstddef>

#include "fields/record.h"

namespace vermalia {

// Whoever fills the table writes the factor as 13 packed digits with sign F, the last six of them
// decimals: 17.5 is stored as the digits 0000017500000.
constexpr size_t kThresholdFactorDecimals = 6;

using ThresholdFactor = Decimal<kThresholdFactorDecimals>;

// Kept by `kRelevantThresholds`, one for each institution, currency and calendar day. An operation
// is relevant from `Ovrma02Record::value_2` times the factor of the day before it.
struct ThresholdRecord : Record<42> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 3> currency_code{};
  static constexpr DisplayDate<7> date{};
  static constexpr At<15, encoding::Scaled<encoding::Packed<13, false>, kThresholdFactorDecimals>>
      factor{};
};

}  // namespace vermalia
