// The codes whose descriptions the sworn declaration prints.
#pragma once

#include "fields/record.h"

namespace vermalia {

template <size_t Size>
struct DescribedCode : Record<Size> {
  static constexpr FieldAt<Size, 0, encoding::Text<4>> institution_code{};
  static constexpr FieldAt<Size, 4, encoding::Text<7>> code{};
  static constexpr FieldAt<Size, 11, encoding::Text<80>> description{};

  static constexpr int kByDescription = 1;
};

using Ovrma60Record = DescribedCode<111>;  // kept by `kFundsOrigins`
using Ovrma61Record = DescribedCode<112>;  // kept by `kPersonTypes`

}  // namespace vermalia
