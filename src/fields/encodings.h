// How each kind of field holds its value. An encoding has a `kWidth` in bytes, a `Value` type,
// and `read` and `write` between the two. Records name them through the aliases in record.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "fields/calendar.h"
#include "fields/digits.h"
#include "fields/money.h"
#include "fields/text.h"

namespace vermalia::encoding {

template <size_t Width>
struct Text {
  static constexpr size_t kWidth = Width;
  using Value = std::string_view;
  static Value read(std::string_view field) { return field; }
  static void write(Bytes field, Value text) { put_text(field, text); }
};

struct Char {
  static constexpr size_t kWidth = 1;
  using Value = char;
  static Value read(std::string_view field) { return field[0]; }
  static void write(Bytes field, Value c) { field[0] = c; }
};

template <size_t Width>
struct Digits {
  static_assert(Width <= 18, "declare a longer run of digits as text");
  static constexpr size_t kWidth = Width;
  using Value = int64_t;
  static Value read(std::string_view field) { return read_digits(field); }
  static void write(Bytes field, Value number) { put_digits(field, number); }
};

template <size_t Width>
struct SignedDigits {
  static constexpr size_t kWidth = Digits<Width>::kWidth;
  using Value = int64_t;
  static Value read(std::string_view field) { return read_signed_digits(field); }
  static void write(Bytes field, Value number) { put_signed_digits(field, number); }
};

template <size_t DigitCount, bool IsSigned>
struct Packed {
  static_assert(DigitCount <= 17);
  static constexpr size_t kWidth = DigitCount / 2 + 1;
  using Value = int64_t;
  static Value read(std::string_view field) {
    return (IsSigned ? read_signed_packed : read_unsigned_packed)(field, DigitCount);
  }
  static void write(Bytes field, Value number) {
    constexpr int64_t kLimit = power_of_ten(DigitCount);
    (IsSigned ? put_signed_packed : put_unsigned_packed)(field, number % kLimit);
  }
};

// Two's complement, little-endian.
template <class Integer>
struct Binary {
  static constexpr size_t kWidth = sizeof(Integer);
  using Value = int;
  static Value read(std::string_view field) {
    uint32_t bits = 0;
    for (size_t i = kWidth; i-- > 0;) bits = bits << 8 | static_cast<unsigned char>(field[i]);
    return static_cast<Integer>(bits);
  }
  static void write(Bytes field, Value number) {
    for (size_t i = 0; i < kWidth; ++i) field[i] = static_cast<char>(number >> (8 * i));
  }
};

// Unsigned, most significant byte first.
template <size_t Width>
struct BigEndian {
  static_assert(Width < sizeof(int64_t));
  static constexpr size_t kWidth = Width;
  using Value = int64_t;
  static Value read(std::string_view field) { return static_cast<int64_t>(big_endian(field)); }
  static void write(Bytes field, Value number) {
    for (size_t i = kWidth; i-- > 0; number >>= 8) field[i] = static_cast<char>(number);
  }
};

// The remaining encodings give meaning to a number held in the encoding `Number`.

template <class Number>
struct Cents {
  static constexpr size_t kWidth = Number::kWidth;
  using Value = Money;
  static Value read(std::string_view field) { return Money::from_cents(Number::read(field)); }
  static void write(Bytes field, Value amount) { Number::write(field, amount.cents()); }
};

// A sum of amounts, kept for adding up again: its field has more digits than a stored amount, so
// that a sum which does not fit one still reads back as one that does not.
template <size_t DigitCount>
struct WideCents {
  using Number = Packed<DigitCount, true>;
  static constexpr size_t kWidth = Number::kWidth;
  using Value = Money;
  static Value read(std::string_view field) { return Money::from_cents(Number::read(field)); }
  static void write(Bytes field, Value amount) {
    Number::write(field, amount.cents_up_to(power_of_ten(DigitCount) - 1));
  }
};

template <class Number, size_t Decimals>
struct Scaled {
  static constexpr size_t kWidth = Number::kWidth;
  using Value = Decimal<Decimals>;
  static Value read(std::string_view field) { return {Number::read(field)}; }
  static void write(Bytes field, Value decimal) { Number::write(field, decimal.scaled); }
};

template <class Number, class DateOrTime>
struct Calendar {
  static constexpr size_t kWidth = Number::kWidth;
  using Value = DateOrTime;
  static Value read(std::string_view field) { return Value(Number::read(field)); }
  static void write(Bytes field, Value value) { Number::write(field, value.number()); }
};

using Amount = Cents<Packed<15, true>>;

}  // namespace vermalia::encoding
