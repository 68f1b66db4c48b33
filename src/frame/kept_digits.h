// Numbers in display digits that mostly stay the same from one call to the next.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "fields/digits.h"
#include "fields/record.h"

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
  // Into a field of their width, where a copy of fixed length is a few moves.
  void put(Record<Width>& field, int64_t number) {
    std::memcpy(field.bytes().data(), of(number).data(), Width);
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
  using Read = std::function<Value(std::string_view text)>;

  explicit KeptReading(Read read) : read_(std::move(read)), value_(read_(text_.text())) {}

  const Value& of(const Argument& argument) {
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
