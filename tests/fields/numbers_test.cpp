#include <gtest/gtest.h>

#include <limits>

#include "fields/digits.h"
#include "fields/edited.h"
#include "fields/encodings.h"
#include "fields/money.h"

namespace vermalia {
namespace {

using namespace std::string_view_literals;

TEST(DisplayDigits, KeepLowOrderDigitsAndReadRubbishAsZero) {
  EXPECT_EQ(digits(42, 5), "00042");
  EXPECT_EQ(digits(123456, 4), "3456");
  EXPECT_EQ(read_digits("0003006"), 3006);
  for (const auto rubbish : {"  12"sv, "12  "sv, "1x3"sv, "    "sv, "00r"sv}) {
    EXPECT_EQ(read_digits(rubbish), 0) << rubbish;
  }
}

// Digits go eight at a time, so the cases lie on either side of eight and sixteen, and each kind
// of rubbish stands first, inside and last.
TEST(DisplayDigits, ReadAnyLengthAndRefuseAnyOtherCharacter) {
  const std::pair<std::string_view, int64_t> numbers[] = {
      {"7", 7},
      {"0000004", 4},
      {"12345678", 12345678},
      {"123456789", 123456789},
      {"9999999999999999", 9999999999999999},
      {"10000000000000001", 10000000000000001},
      {"987654321098765432", 987654321098765432}};
  for (const auto& [text, number] : numbers) EXPECT_EQ(parse_digits(text), number) << text;

  EXPECT_EQ(parse_digits(""), std::nullopt);
  // Beside the digits: the bytes that share their high half-byte, and those that share the low.
  for (const char c : {'/', ':', '?', ' ', 'p', '\x00', '\xB5', '\xF9'}) {
    for (const size_t length : {1, 5, 8, 9, 17}) {
      for (const size_t place : {size_t{0}, length / 2, length - 1}) {
        std::string text(length, '5');
        text[place] = c;
        EXPECT_EQ(parse_digits(text), std::nullopt) << length << " " << place << " " << int{c};
      }
    }
  }
  static_assert(parse_digits("0003006") == 3006);
}

// Digits are written eight at a time from the end, so the widths lie on either side of eight and
// sixteen.
TEST(DisplayDigits, WriteEveryWidthWithLeadingZerosAndTheLowOrderDigits) {
  EXPECT_EQ(digits(0, 1), "0");
  EXPECT_EQ(digits(47, 1), "7");
  EXPECT_EQ(digits(-3006, 5), "03006");
  EXPECT_EQ(digits(987654321, 8), "87654321");
  EXPECT_EQ(digits(10203040, 8), "10203040");
  EXPECT_EQ(digits(99999999, 9), "099999999");
  EXPECT_EQ(digits(123456789, 9), "123456789");
  EXPECT_EQ(digits(1234567890123456789, 16), "4567890123456789");
  EXPECT_EQ(digits(1000000000000000, 17), "01000000000000000");
  EXPECT_EQ(digits(987654321098765432, 18), "987654321098765432");
  EXPECT_EQ(digits(std::numeric_limits<int64_t>::max(), 20), "09223372036854775807");
  EXPECT_EQ(digits(std::numeric_limits<int64_t>::min(), 19), "9223372036854775808");
}

TEST(DisplayDigits, CarryTheSignInTheLastCharacter) {
  const std::pair<std::string_view, int64_t> cases[] = {{"000", 0},    {"00q", -1},   {"00r", -2},
                                                        {"12p", -120}, {"99y", -999}, {"999", 999}};
  for (const auto& [text, number] : cases) {
    std::string field(3, ' ');
    put_signed_digits(field, number);
    EXPECT_EQ(field, text);
    EXPECT_EQ(read_signed_digits(text), number);
  }
  EXPECT_EQ(read_signed_digits(" 1q"), 0);
}

TEST(PackedDecimal, WritesTheSignThatItsUseCallsFor) {
  std::string field(3, ' ');
  put_signed_packed(field, 12345);
  EXPECT_EQ(field, "\x12\x34\x5C");
  put_signed_packed(field, -7);
  EXPECT_EQ(field, "\x00\x00\x7D"sv);
  put_unsigned_packed(field, 9876543);
  EXPECT_EQ(field, "\x76\x54\x3F");
}

// Each field is read as its layout declares it: a digit count, and whether it has a sign.
TEST(PackedDecimal, ReadsItsOwnDigitsAndOnlyTheSignsItKnows) {
  using Date = encoding::Packed<8, false>;
  using Factor = encoding::Packed<13, false>;
  using Amount = encoding::Packed<15, true>;
  using Small = encoding::Packed<3, true>;
  using Long = encoding::Packed<17, true>;
  using LongCount = encoding::Packed<16, false>;
  const std::pair<int64_t, int64_t> cases[] = {
      // An even digit count leaves a pad half-byte in front, which is no digit.
      {Date::read("\x12\x02\x40\x30\x5F"sv), 20240305},
      {Date::read("\x02\x02\x40\x30\x5F"sv), 20240305},
      // An unsigned field is its digits, whatever its sign of C, D or F.
      {Factor::read("\x00\x00\x01\x75\x00\x00\x0D"sv), 17'500'000},
      {Factor::read("\x00\x00\x01\x75\x00\x00\x0C"sv), 17'500'000},
      {Factor::read("\x00\x00\x01\x75\x00\x00\x0F"sv), 17'500'000},
      {Factor::read("\x00\x00\x01\x75\x00\x00\x0B"sv), 0},
      // C and F are plus, D is minus.
      {Amount::read("\x00\x00\x00\x00\x00\x01\x23\x4C"sv), 1234},
      {Amount::read("\x00\x00\x00\x00\x00\x01\x23\x4F"sv), 1234},
      {Amount::read("\x00\x00\x00\x00\x00\x01\x23\x4D"sv), -1234},
      {Amount::read("\x99\x99\x99\x99\x99\x99\x99\x9D"sv), -999'999'999'999'999},
      // Past eight bytes, the digits in front count as much as the rest.
      {Long::read("\x12\x34\x56\x78\x90\x12\x34\x56\x7D"sv), -12'345'678'901'234'567},
      {LongCount::read("\xF1\x23\x45\x67\x89\x01\x23\x45\x6F"sv), 1'234'567'890'123'456},
      {LongCount::read("\x0A\x23\x45\x67\x89\x01\x23\x45\x6F"sv), 0},
      {Long::read("\x12\x34\x56\x78\x90\x12\x34\x56\xA7"sv), 0},
      // Any other sign, a digit above 9, or a sign where a digit belongs makes no number.
      {Small::read("\x12\x3A"sv), 0},
      {Small::read("\x12\x3B"sv), 0},
      {Small::read("\x12\x3E"sv), 0},
      {Small::read("\x12\x39"sv), 0},
      {Small::read("\x1A\x3C"sv), 0},
      {Small::read("\x12\xAC"sv), 0},
      {Small::read("\x1C\x3C"sv), 0},
      {Small::read("  "sv), 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << i;
}

// Only such a field is copied whole; any other is written anew.
TEST(PackedDecimal, StandsAsWrittenOnlyWithValidDigitsAZeroPadAndTheSignOfItsNumber) {
  const std::tuple<std::string_view, size_t, bool> cases[] = {
      {"\x12\x3C"sv, 3, true},  {"\x12\x3D"sv, 3, true},  {"\x00\x0D"sv, 3, false},
      {"\x12\x3F"sv, 3, false}, {"\x1A\x3C"sv, 3, false}, {"\x12\x3B"sv, 3, false},
      {"\x02\x3C"sv, 2, true},  {"\x12\x3C"sv, 2, false}, {""sv, 1, false},
  };
  for (const auto& [field, digit_count, stands] : cases) {
    EXPECT_EQ(is_canonical_signed_packed(field, digit_count), stands) << digit_count;
    if (!stands || field.empty()) continue;
    std::string written(field.size(), ' ');
    put_signed_packed(written, read_signed_packed(field, digit_count));
    EXPECT_EQ(written, field);
  }
}

TEST(Money, CutsProductsTowardsZero) {
  EXPECT_EQ(Money::from_cents(10'001).times(ExchangeRate{333'333}).cents(), 33'336);
  EXPECT_EQ(Money::from_cents(-199).percent(50).cents(), -99);
  EXPECT_EQ(Money::from_units(200).percent(Decimal<2>{1250}).cents(), 2'500);
}

TEST(Money, NeverWraps) {
  const Money largest = Money::from_cents(Money::kLargestCents);
  EXPECT_TRUE(largest.fits());
  EXPECT_FALSE((largest + Money::from_cents(1)).fits());
  EXPECT_EQ((largest + largest - largest), largest);
  EXPECT_EQ(largest.times(ExchangeRate{100'000}), largest);

  Money huge = -largest;
  for (int i = 0; i < 4; ++i) huge = huge.scaled_by(Money::kLargestCents);
  EXPECT_LT(huge + huge, -largest);
  EXPECT_EQ(huge.cents(), -Money::kLargestCents);
}

TEST(Money, SaturatesOnlyWhatDoesNotFit) {
  const Money largest = Money::from_cents(999'999'999'999'999);
  const Money one_more = largest + Money::from_cents(1);
  const std::pair<Money, Money> cases[] = {{Money::from_cents(-12'345), Money::from_cents(-12'345)},
                                           {largest, largest},
                                           {one_more, largest},
                                           {-one_more.scaled_by(1'000), -largest}};
  for (const auto& [amount, saturated] : cases) EXPECT_EQ(amount.saturated(), saturated);
}

TEST(EditedNumbers, SuppressLeadingZerosAndTheirSeparators) {
  EXPECT_EQ(edited("Z,ZZZ,ZZ9.99", 123456), "    1,234.56");
  EXPECT_EQ(edited("Z,ZZZ,ZZ9.99", 100000005), "1,000,000.05");
  EXPECT_EQ(edited("Z,ZZZ,ZZ9.99", -5), "        0.05");
  EXPECT_EQ(edited("Z,ZZZ.ZZ", 5), "     .05");
  EXPECT_EQ(edited("Z,ZZZ.ZZ", 0), "        ");
  EXPECT_EQ(edited("Z.ZZZZZ", 2750), " .02750");
  EXPECT_EQ(edited("ZZZ", 0), "   ");
  EXPECT_EQ(edited("ZZZ", 1007), "  7");
  EXPECT_TRUE(fits_pattern("Z9.9", 999));
  EXPECT_FALSE(fits_pattern("Z9.9", 1000));
  EXPECT_EQ(printed_date(Date(20260305)), " 5/03/2026");
  EXPECT_EQ(printed_time(Time(9050799)), " 9:05:07");
}

}  // namespace
}  // namespace vermalia
