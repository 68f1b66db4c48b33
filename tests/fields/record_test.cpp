/*
 * Lays typed fields over a 32-byte record filled with dots, so that a byte written outside its
 * field shows up, and checks the helpers that cut, trim and clean text.
 */
#include "fields/record.h"

#include <gtest/gtest.h>

namespace vermalia {
namespace {

using namespace std::string_view_literals;

struct Pair : Record<3> {
  static constexpr Char<0> mark{};
  static constexpr Word<1> number{};
};

struct Sample : Record<32> {
  static constexpr Text<0, 4> code{};
  static constexpr Amount<4> amount{};
  static constexpr PackedDate<12> date{};
  static constexpr Group<19, Pair> pair{};
  static constexpr Repeated<22, 3, encoding::Digits<2>, 3> counts{};
};

TEST(Record, PutsEachFieldInItsPlaceAndLeavesTheRest) {
  Sample sample;
  sample.fill('.');
  sample.set(Sample::code, "AB");
  sample.set(Sample::amount, Money::from_cents(-123456));
  sample.set(Sample::date, Date(20261226));
  sample.group(Sample::pair).set(Pair::number, -2);
  sample.set(Sample::counts[2], 107);

  // The D in the last nibble is the minus sign. Pair's number lies at 19 + 1 = 20, low byte first.
  // counts[2] starts at 22 + 2 * 3 = 28 and keeps two digits, so 107 is stored as 07. The literal
  // needs its sv because it holds zero bytes.
  EXPECT_EQ(sample.text(),
            "AB  \x00\x00\x00\x00\x01\x23\x45\x6D\x02\x02\x61\x22\x6F...\xFE\xFF......07.."sv);
  EXPECT_EQ(sample[Sample::amount].cents(), -123456);
  EXPECT_EQ(sample[Sample::date], Date(20261226));
  EXPECT_EQ(sample[Sample::pair][Pair::number], -2);
  EXPECT_EQ(sample[Sample::counts[0]], 0);
}

TEST(Record, CutsALongTextAtItsField) {
  Sample sample;
  sample.set(Sample::code, "ABCDEF");
  EXPECT_EQ(trim_right(sample.text()), "ABCD");
}

TEST(Text, LeavesBytesAbove127Alone) {
  // Split because a hex escape takes in every hex digit that follows it, and the "a" is one.
  std::string text =
      "pe\xA4"
      "a\x7F;\t\xF1";
  make_upper_case(text);
  replace_control_or(text, ";", '_');
  EXPECT_EQ(text,
            "PE\xA4"
            "A___\xF1");
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim("   "), "");
}

}  // namespace
}  // namespace vermalia
