// Display digits of a number that mostly stays the same from one call to the next.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "fields/digits.h"

namespace vermalia {

// The digits of the last number asked for, written again only when the number changes: each call
// writes four dates and times, mostly of one day and often of one hundredth, and a status that is
// mostly the same.
template <size_t Width>
class KeptDigits {
 public:
  KeptDigits() { put_digits(digits_, number_); }

  std::string_view of(int64_t number) {
    if (number != number_) {
      number_ = number;
      put_digits(digits_, number);
    }
    return {digits_.data(), digits_.size()};
  }

 private:
  int64_t number_ = 0;
  std::array<char, Width> digits_;
};

}  // namespace vermalia
