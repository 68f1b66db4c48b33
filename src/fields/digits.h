// Numbers as display digits and as packed decimal, up to 18 digits.
//
// A field that holds no valid number reads as zero. A number too long for its field keeps its
// low-order digits: whoever must not lose the high ones checks first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fields/text.h"

namespace vermalia {

constexpr int64_t power_of_ten(size_t exponent) {
  int64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

constexpr uint64_t magnitude(int64_t number) {
  return number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
}

// Unsigned display digits; nothing when the field is empty or holds any other character.
constexpr std::optional<int64_t> parse_digits(std::string_view field) {
  if (field.empty()) return std::nullopt;
  uint64_t number = 0;
  for (const char c : field) {
    if (!is_digit(c)) return std::nullopt;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  return static_cast<int64_t>(number);
}

constexpr int64_t read_digits(std::string_view field) { return parse_digits(field).value_or(0); }

// The number without its sign, with leading zeros. Every call's usage record takes four of these,
// so the digits go in pairs.
inline void put_digits(Bytes field, int64_t number) {
  static constexpr auto kPairs = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (int n = 0; n < 100; ++n) {
      pairs[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    }
    return pairs;
  }();
  uint64_t rest = magnitude(number);
  size_t end = field.size();
  for (; end >= 2; end -= 2, rest /= 100) std::memcpy(&field[end - 2], &kPairs[rest % 100], 2);
  if (end == 1) field[0] = static_cast<char>('0' + rest % 10);
}

std::string digits(int64_t number, size_t width);

// Signed display digits: a negative number has "p" to "y" in place of its last digit.
int64_t read_signed_digits(std::string_view field);
void put_signed_digits(Bytes field, int64_t number);

// Packed decimal: two half-bytes a byte, the last of them the sign. A field has its own digit
// count: where that count is even, the first half-byte is a pad, which is no digit. C and F read
// as plus, D as minus. An unsigned field is its digits whatever its sign of C, D or F. Any other
// sign, or a digit above 9, makes no valid number.
int64_t read_signed_packed(std::string_view field, size_t digit_count);
int64_t read_unsigned_packed(std::string_view field, size_t digit_count);
void put_signed_packed(Bytes field, int64_t number);    // sign C or D
void put_unsigned_packed(Bytes field, int64_t number);  // sign F

}  // namespace vermalia
