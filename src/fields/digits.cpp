#include "fields/digits.h"

namespace vermalia {
namespace {

constexpr char kNegativeZero = 'p';
constexpr char kNegativeNine = 'y';

constexpr unsigned kPlus = 0xC;
constexpr unsigned kMinus = 0xD;
constexpr unsigned kOtherMinus = 0xB;
constexpr unsigned kUnsigned = 0xF;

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

int64_t read_packed(std::string_view field) {
  int64_t number = 0;
  for (size_t i = 0; i < field.size(); ++i) {
    const unsigned high = static_cast<unsigned char>(field[i]) >> 4;
    const unsigned low = static_cast<unsigned char>(field[i]) & 0xFU;
    const bool is_last = i + 1 == field.size();
    if (high > 9 || (low > 9) != is_last) return 0;
    number = number * 10 + high;
    if (is_last) return low == kMinus || low == kOtherMinus ? -number : number;
    number = number * 10 + low;
  }
  return 0;
}

void put_signed_packed(Bytes field, int64_t number) {
  put_packed(field, magnitude(number), number < 0 ? kMinus : kPlus);
}

void put_unsigned_packed(Bytes field, int64_t number) {
  put_packed(field, magnitude(number), kUnsigned);
}

}  // namespace vermalia
