// Numbers as display digits and as packed decimal, up to 18 digits.
//
// A field that holds no valid number reads as zero. A number too long for its field keeps its
// low-order digits: whoever must not lose the high ones checks first.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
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

// Up to eight display digits as one number; nothing when any of them is another character. Every
// call of a table program reads its status and its caller's numbers, so the digits go at once, as
// one word with the first of them in its lowest byte.
constexpr std::optional<uint64_t> from_digit_bytes(std::string_view digits) {
  std::array<char, 8> bytes{'0', '0', '0', '0', '0', '0', '0', '0'};  // leading zeros add nothing
  std::ranges::copy(digits, bytes.end() - digits.size());
  uint64_t word = std::bit_cast<uint64_t>(bytes);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  // A digit is 0x30 to 0x39: its high half-byte is 3, and stays so when 6 is added. The second
  // test cannot carry from byte to byte once the first has passed.
  constexpr uint64_t kHighHalves = 0xF0F0'F0F0'F0F0'F0F0;
  constexpr uint64_t kThrees = 0x3030'3030'3030'3030;
  if ((word & kHighHalves) != kThrees ||
      ((word + 0x0606'0606'0606'0606) & kHighHalves) != kThrees) {
    return std::nullopt;
  }
  // Neighbours join at each step, the lower byte the higher digit: into 0 to 99, 0 to 9,999 and
  // 0 to 99,999,999. No group can overflow into the next.
  word -= kThrees;
  word = (word * 10 + (word >> 8)) & 0x00FF'00FF'00FF'00FF;
  word = (word * 100 + (word >> 16)) & 0x0000'FFFF'0000'FFFF;
  return (word * 10'000 + (word >> 32)) & 0xFFFF'FFFF;
}

// Unsigned display digits; nothing when the field is empty or holds any other character.
constexpr std::optional<int64_t> parse_digits(std::string_view field) {
  if (field.empty()) return std::nullopt;
  // Eight digits at a time, the first group as many as are left over.
  const size_t first = (field.size() - 1) % 8 + 1;
  std::optional<uint64_t> number = from_digit_bytes(field.substr(0, first));
  for (field.remove_prefix(first); number && !field.empty(); field.remove_prefix(8)) {
    const auto digits = from_digit_bytes(field.substr(0, 8));
    number = digits ? std::optional(*number * 100'000'000 + *digits) : std::nullopt;
  }
  if (!number) return std::nullopt;
  return static_cast<int64_t>(*number);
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
struct PackedNumber {
  enum class Sign { invalid, plus, minus };
  // The sign half-bytes that are written.
  static constexpr unsigned kPlus = 0xC;
  static constexpr unsigned kMinus = 0xD;
  static constexpr unsigned kUnsigned = 0xF;

  uint64_t magnitude = 0;
  Sign sign = Sign::invalid;  // and a magnitude of zero
};

// The bytes as one number, the first of them highest. At most eight.
inline uint64_t big_endian(std::string_view bytes) {
  std::array<char, 8> word{};
  std::ranges::copy(bytes, word.end() - bytes.size());
  const auto number = std::bit_cast<uint64_t>(word);
  return std::endian::native == std::endian::big ? number : __builtin_bswap64(number);
}

// Up to sixteen digits, a half-byte each and the highest first, as one number. Nothing when a
// half-byte is above 9, which is when it has its eights bit and its fours or twos bit.
constexpr std::optional<uint64_t> from_half_bytes(uint64_t digits) {
  if ((digits & (digits << 1 | digits << 2) & 0x8888'8888'8888'8888) != 0) return std::nullopt;
  // Neighbours join at each step: digits into bytes of 0 to 99, those into pairs of bytes of 0
  // to 9,999, and so on. No group can overflow into the next.
  digits = (digits >> 4 & 0x0F0F'0F0F'0F0F'0F0F) * 10 + (digits & 0x0F0F'0F0F'0F0F'0F0F);
  digits = (digits >> 8 & 0x00FF'00FF'00FF'00FF) * 100 + (digits & 0x00FF'00FF'00FF'00FF);
  digits = (digits >> 16 & 0x0000'FFFF'0000'FFFF) * 10'000 + (digits & 0x0000'FFFF'0000'FFFF);
  return (digits >> 32) * 100'000'000 + (digits & 0xFFFF'FFFF);
}

constexpr PackedNumber::Sign packed_sign(unsigned half_byte) {
  switch (half_byte) {
    case PackedNumber::kPlus:
    case PackedNumber::kUnsigned:
      return PackedNumber::Sign::plus;
    case PackedNumber::kMinus:
      return PackedNumber::Sign::minus;
    default:
      return PackedNumber::Sign::invalid;
  }
}

// A field of more than 15 digits.
PackedNumber read_long_packed(std::string_view field, size_t digit_count);

// Amounts are read by the million in a scan, so this is inline, and a field of up to eight bytes
// goes at once.
inline PackedNumber read_packed(std::string_view field, size_t digit_count) {
  if (field.empty() || field.size() > 8) return read_long_packed(field, digit_count);
  uint64_t word = big_endian(field);
  if (digit_count % 2 == 0 && field.size() > 1) {
    word &= (uint64_t{1} << (8 * field.size() - 4)) - 1;  // the pad
  }
  const PackedNumber::Sign sign = packed_sign(word & 0xFU);
  const auto digits = from_half_bytes(word >> 4);
  if (!digits || sign == PackedNumber::Sign::invalid) return {};
  return {*digits, sign};
}

inline int64_t read_signed_packed(std::string_view field, size_t digit_count) {
  const PackedNumber packed = read_packed(field, digit_count);
  const auto value = static_cast<int64_t>(packed.magnitude);
  return packed.sign == PackedNumber::Sign::minus ? -value : value;
}

inline int64_t read_unsigned_packed(std::string_view field, size_t digit_count) {
  return static_cast<int64_t>(read_packed(field, digit_count).magnitude);
}

// Whether the field stands as `put_signed_packed` writes its number: its digits are valid, a pad is
// zero, and its sign is C, or D on a number other than zero. Such a field may be copied whole.
inline bool is_canonical_signed_packed(std::string_view field, size_t digit_count) {
  const PackedNumber number = read_packed(field, digit_count);
  if (number.sign == PackedNumber::Sign::invalid) return false;
  const auto half_bytes = [&](size_t i) { return static_cast<unsigned char>(field[i]); };
  const bool has_pad = digit_count % 2 == 0 && field.size() > 1;
  const bool is_negative = number.sign == PackedNumber::Sign::minus && number.magnitude != 0;
  const unsigned sign = is_negative ? PackedNumber::kMinus : PackedNumber::kPlus;
  return (!has_pad || half_bytes(0) >> 4 == 0) && (half_bytes(field.size() - 1) & 0xFU) == sign;
}

void put_signed_packed(Bytes field, int64_t number);    // sign C or D
void put_unsigned_packed(Bytes field, int64_t number);  // sign F

}  // namespace vermalia
