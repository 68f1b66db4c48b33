/*
 * Holds the number conversions that are too long or too rare to go inline. Both packed writers
 * share one routine and differ in the sign half-byte they pass. A long packed field is read in two
 * parts, and its last eight bytes go back to the inline reader.
 */
#include "fields/digits.h"

#include <array>

namespace vermalia {
namespace {

constexpr char kNegativeZero = 'p';
constexpr char kNegativeNine = 'y';

// Each number from 0 to 99 as the byte of its two digits.
constexpr auto kPackedPairs = [] {
  std::array<char, 100> pairs{};
  for (unsigned n = 0; n < pairs.size(); ++n) pairs[n] = static_cast<char>((n / 10) << 4 | n % 10);
  return pairs;
}();

// The last digit shares its byte with the sign, and the others follow in pairs from right to left.
// In three bytes, 1234 with sign C gives 01 23 4C. The field must not be empty.
void put_packed(Bytes field, uint64_t number, unsigned sign) {
  field.back() = static_cast<char>((number % 10) << 4 | sign);
  number /= 10;
  for (size_t i = field.size() - 1; i-- > 0; number /= 100) field[i] = kPackedPairs[number % 100];
}

}  // namespace

std::string digits(int64_t number, size_t width) {
  std::string field(width, '0');
  put_digits(field, number);
  return field;
}

// The last character carries both sign and digit, so "12s" gives -123. The field must not be
// empty.
int64_t read_signed_digits(std::string_view field) {
  const char last = field.back();
  if (last < kNegativeZero || last > kNegativeNine) return read_digits(field);
  field.remove_suffix(1);
  const auto tens = field.empty() ? 0 : parse_digits(field);
  return tens ? -(*tens * 10 + (last - kNegativeZero)) : 0;
}

void put_signed_digits(Bytes field, int64_t number) {
  put_digits(field, number);
  if (number < 0) field.back() += kNegativeZero - '0';
}

PackedNumber read_long_packed(std::string_view field, size_t digit_count) {
  if (field.empty()) return {};
  // A field that is not empty must have at least eight bytes, or this subtraction wraps;
  // read_packed sends only longer ones.
  const size_t head = field.size() - 8;
  uint64_t number = 0;
  for (size_t i = 0; i < head; ++i) {
    const unsigned byte = static_cast<unsigned char>(field[i]);
    const auto pair = from_half_bytes(i == 0 && digit_count % 2 == 0 ? byte & 0xFU : byte);
    if (!pair) return {};
    number = number * 100 + *pair;
  }
  // The last eight bytes hold 15 digits and the sign.
  const PackedNumber tail = read_packed(field.substr(head), 15);
  if (tail.sign == PackedNumber::Sign::invalid) return {};
  return {number * power_of_ten(15) + tail.magnitude, tail.sign};
}

void put_signed_packed(Bytes field, int64_t number) {
  put_packed(field, magnitude(number), number < 0 ? PackedNumber::kMinus : PackedNumber::kPlus);
}

void put_unsigned_packed(Bytes field, int64_t number) {
  put_packed(field, magnitude(number), PackedNumber::kUnsigned);
}

}  // namespace vermalia
