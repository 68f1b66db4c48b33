#include "fields/digits.h"

#include <array>
#include <utility>

namespace vermalia {
namespace {

constexpr char kNegativeZero = 'p';
constexpr char kNegativeNine = 'y';

constexpr unsigned kPlus = 0xC;
constexpr unsigned kMinus = 0xD;
constexpr unsigned kUnsigned = 0xF;

// Each byte's two digits as one number from 0 to 99, or kNoDigits where a half-byte is above 9.
// Amounts are read by the million in a scan, so a byte is decoded at once, not by half-bytes.
constexpr uint8_t kNoDigits = 0xFF;
constexpr auto kDigitPairs = [] {
  std::array<uint8_t, 256> pairs{};
  for (unsigned byte = 0; byte < pairs.size(); ++byte) {
    const unsigned high = byte >> 4;
    const unsigned low = byte & 0xFU;
    pairs[byte] = high > 9 || low > 9 ? kNoDigits : static_cast<uint8_t>(high * 10 + low);
  }
  return pairs;
}();

enum class Sign { plus, minus, invalid };

// The magnitude, and the sign as written; a field that is no number has an invalid sign.
std::pair<uint64_t, Sign> read_packed(std::string_view field, size_t digit_count) {
  constexpr std::pair<uint64_t, Sign> kInvalid{0, Sign::invalid};
  if (field.empty()) return kInvalid;
  const auto* bytes = reinterpret_cast<const unsigned char*>(field.data());
  const size_t last = field.size() - 1;
  size_t i = 0;
  uint64_t number = 0;
  if (digit_count % 2 == 0 && last > 0) {
    number = bytes[0] & 0xFU;
    if (number > 9) return kInvalid;
    i = 1;
  }
  for (; i < last; ++i) {
    const uint8_t pair = kDigitPairs[bytes[i]];
    if (pair == kNoDigits) return kInvalid;
    number = number * 100 + pair;
  }
  const unsigned digit = bytes[last] >> 4;
  if (digit > 9) return kInvalid;
  number = number * 10 + digit;
  switch (bytes[last] & 0xFU) {
    case kPlus:
    case kUnsigned:
      return {number, Sign::plus};
    case kMinus:
      return {number, Sign::minus};
    default:
      return kInvalid;
  }
}

void put_packed(Bytes field, uint64_t number, unsigned sign) {
  field.back() = static_cast<char>((number % 10) << 4 | sign);
  number /= 10;
  for (size_t i = field.size() - 1; i-- > 0; number /= 100) {
    field[i] = static_cast<char>((number / 10 % 10) << 4 | number % 10);
  }
}

}  // namespace

std::string digits(int64_t number, size_t width) {
  std::string field(width, '0');
  put_digits(field, number);
  return field;
}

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

int64_t read_signed_packed(std::string_view field, size_t digit_count) {
  const auto [number, sign] = read_packed(field, digit_count);
  const auto value = static_cast<int64_t>(number);
  return sign == Sign::minus ? -value : value;
}

int64_t read_unsigned_packed(std::string_view field, size_t digit_count) {
  return static_cast<int64_t>(read_packed(field, digit_count).first);
}

void put_signed_packed(Bytes field, int64_t number) {
  put_packed(field, magnitude(number), number < 0 ? kMinus : kPlus);
}

void put_unsigned_packed(Bytes field, int64_t number) {
  put_packed(field, magnitude(number), kUnsigned);
}

}  // namespace vermalia
