#include <gtest/gtest.h>

#include "fields/digits.h"
#include "fields/edited.h"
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

TEST(PackedDecimal, ReadsEverySignAndRubbishAsZero) {
  const std::pair<std::string_view, int64_t> cases[] = {
      {"\x12\x3C", 123}, {"\x12\x3F", 123}, {"\x12\x3D", -123}, {"\x12\x3B", -123},
      {"  ", 0},         {"00", 0},         {"\x1A\x3C", 0},    {"\x12\xAC", 0}};
  for (const auto& [field, number] : cases) EXPECT_EQ(read_packed(field), number);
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
