// Numbers in display digits that mostly stay the same from one call to the next.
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

// The value of the last text read, kept with it, so that the same text is not read again: callers
// mostly repeat their operation, key number and open mode.
template <size_t Width, class Value>
class KeptReading {
 public:
  using Read = Value (*)(std::string_view text);

  explicit KeptReading(Read read) : read_(read) {
    text_.fill(' ');
    value_ = read(kept_text());
  }

  Value of(std::string_view text) {
    if (text != kept_text()) {
      text.copy(text_.data(), Width);
      value_ = read_(text);
    }
    return value_;
  }

 private:
  std::string_view kept_text() const { return {text_.data(), text_.size()}; }

  Read read_;
  std::array<char, Width> text_;
  Value value_;
};

}  // namespace vermalia
