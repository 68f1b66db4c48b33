// Amounts, and the rates that they are multiplied by. Nothing here is floating point.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

#include "fields/contract.h"
#include "fields/digits.h"

namespace vermalia {

// A rate or factor with a fixed number of decimals: Decimal<5>{312500} is 3.12500.
template <size_t Decimals>
struct Decimal {
  static constexpr int64_t kOne = power_of_ten(Decimals);

  int64_t scaled = 0;

  friend constexpr bool operator==(Decimal, Decimal) = default;
};

using ExchangeRate = Decimal<5>;

// An amount with two decimals.
//
// Arithmetic is done in 128 bits and never wraps, so any result compares correctly. A stored
// amount has only 15 digits: ask `fits()` before storing or printing a sum or a product.
class Money {
 public:
  static constexpr int64_t kLargestCents = power_of_ten(15) - 1;

  constexpr Money() = default;
  static constexpr Money from_cents(int64_t cents) { return Money(cents); }
  static constexpr Money from_units(int64_t units) { return Money(Wide{units} * 100); }

  constexpr bool fits() const { return abs().cents_ <= kLargestCents; }
  constexpr bool is_zero() const { return cents_ == 0; }
  constexpr bool is_negative() const { return cents_ < 0; }

  // An amount that does not fit gives the largest that does, never its low digits.
  constexpr int64_t cents() const { return cents_up_to(kLargestCents); }
  // The same for a field of more digits than a stored amount, which holds at most `largest`.
  constexpr int64_t cents_up_to(int64_t largest) const {
    return static_cast<int64_t>(std::clamp<Wide>(cents_, -largest, largest));
  }
  // The same as an amount: this one if it fits, otherwise the largest that does, of its sign.
  constexpr Money saturated() const { return from_cents(cents()); }

  constexpr Money abs() const { return is_negative() ? -*this : *this; }

  // This amount times `multiplier`, divided by `divisor`, cut (never rounded) to two decimals.
  // The divisor must not be zero.
  constexpr Money scaled_by(int64_t multiplier, int64_t divisor = 1) const {
    VERMALIA_EXPECTS(divisor != 0);
    Wide product = 0;
    if (__builtin_mul_overflow(cents_, Wide{multiplier}, &product)) {
      return Money(is_negative() == (multiplier < 0) ? kCeiling : -kCeiling);
    }
    return Money(std::clamp(product / divisor, -kCeiling, kCeiling));
  }
  template <size_t Decimals>
  constexpr Money times(Decimal<Decimals> factor) const {
    return scaled_by(factor.scaled, factor.kOne);
  }
  constexpr Money percent(int64_t percentage) const { return scaled_by(percentage, 100); }
  template <size_t Decimals>
  constexpr Money percent(Decimal<Decimals> percentage) const {
    return scaled_by(percentage.scaled, percentage.kOne * 100);
  }

  constexpr Money operator-() const { return Money(-cents_); }
  constexpr Money& operator+=(Money other) {
    cents_ = std::clamp(cents_ + other.cents_, -kCeiling, kCeiling);
    return *this;
  }
  constexpr Money& operator-=(Money other) { return *this += -other; }
  friend constexpr Money operator+(Money left, Money right) { return left += right; }
  friend constexpr Money operator-(Money left, Money right) { return left -= right; }
  friend constexpr std::strong_ordering operator<=>(Money, Money) = default;

 private:
  __extension__ using Wide = __int128;

  // Far beyond the product of any two stored numbers, and low enough that a sum cannot overflow.
  static constexpr Wide kCeiling = Wide{1} << 120;

  explicit constexpr Money(Wide cents) : cents_(cents) {}

  Wide cents_ = 0;
};

}  // namespace vermalia
