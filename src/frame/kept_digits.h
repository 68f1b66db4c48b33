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

// The value of an argument as last read, kept with its text, so that the same text is not read
// again: callers mostly repeat their operation, key number and open mode.
template <class Argument, class Value>
class KeptReading {
 public:
  using Read = Value (*)(std::string_view text);

  explicit KeptReading(Read read) : read_(read), value_(read(text_.text())) {}

  Value of(const Argument& argument) {
    if (argument.text() != text_.text()) {
      text_ = argument;
      value_ = read_(argument.text());
    }
    return value_;
  }

 private:
  Read read_;
  Argument text_;  // blank at first
  Value value_;
};

}  // namespace vermalia
