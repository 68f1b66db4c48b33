// The sixteen amounts of a loan movement, as every record made from movements carries them.
#pragma once

#include "fields/record.h"

namespace vermalia {

// A movement of another module has its one amount in the first place, and zero in the rest.
struct MovementAmounts : Record<128> {
  static constexpr Repeated<0, 16, encoding::Amount> amounts{};

  static MovementAmounts only(Money first) {
    MovementAmounts result;
    for (const auto amount : amounts) result.set(amount, Money());
    result.set(amounts[0], first);
    return result;
  }

  // It may have more digits than a stored amount.
  Money total() const {
    Money sum;
    for (const auto amount : amounts) sum += (*this)[amount];
    return sum;
  }

  // Adds place by place. When a sum does not fit, answers false and changes nothing.
  [[nodiscard]] bool add(const MovementAmounts& other) {
    MovementAmounts sums;
    for (const auto amount : amounts) {
      const Money sum = (*this)[amount] + other[amount];
      if (!sum.fits()) return false;
      sums.set(amount, sum);
    }
    *this = sums;
    return true;
  }
};

}  // namespace vermalia
