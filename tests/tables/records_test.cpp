// The records' own behaviour: their stamps, their initial values, and the copies between them.
#include <gtest/gtest.h>

#include <string>

#include "support/runs.h"
#include "tables/case_records.h"
#include "tables/code_records.h"
#include "tables/loan_alert_records.h"
#include "tables/parameter_records.h"
#include "tables/person_register_record.h"
#include "tables/profile_records.h"
#include "tables/score_record.h"
#include "tables/threshold_record.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;

// A zero amount as stored: eight packed-decimal bytes, fifteen digits 0 and the sign nibble C. The
// s suffix keeps the zero bytes; a plain literal would end at the first one.
std::string no_amount() { return "\0\0\0\0\0\0\0\x0C"s; }

// Place 0 gives 150 - 25 = 125 and place 15 gives 0 + 7, so the total is 132. Place 1, empty on
// both sides, must stay a packed zero.
TEST(MovementAmounts, AddPlaceByPlace) {
  MovementAmounts sums = MovementAmounts::only(Money::from_cents(150));
  MovementAmounts more = MovementAmounts::only(Money::from_cents(-25));
  more.set(MovementAmounts::amounts[15], Money::from_cents(7));

  ASSERT_TRUE(sums.add(more));
  EXPECT_EQ(sums[MovementAmounts::amounts[0]].cents(), 125);
  EXPECT_EQ(sums.text(MovementAmounts::amounts[1]), no_amount());
  EXPECT_EQ(sums.total().cents(), 132);
}

TEST(MovementAmounts, StayAsTheyWereWhenOneSumDoesNotFit) {
  MovementAmounts sums = MovementAmounts::only(Money::from_cents(1));
  sums.set(MovementAmounts::amounts[9], Money::from_cents(Money::kLargestCents));
  const MovementAmounts before = sums;

  // Place 0 alone would fit, as 1 + 1 = 2, but place 9 would double the largest amount. Comparing
  // the whole object shows that no partial sum is left behind.
  EXPECT_FALSE(sums.add(before));
  EXPECT_EQ(sums, before);
}

TEST(AlertRecord, WithoutFindingsHoldsZerosThatTheExportTakesForNoReason) {
  EXPECT_EQ(AlertRecord::without_findings().text(),
            blanks(20) + no_amount() + "0000" + no_amount() + zeros(19) + blanks(60) + no_amount() +
                "0000" + no_amount() + "0000" + blanks(20));
}

TEST(CaseDetailRecord, WidensTheCounterOfItsCase) {
  AlertKey key;
  key.set_text("00012024123456789012");
  CaseDetailRecord line;
  line.set_case(key);
  // The twelve-digit counter 123456789012 becomes fifteen digits, 000123456789012, behind the
  // unchanged 00012024.
  EXPECT_EQ(trim_right(line.text()), "00012024000123456789012");
}

TEST(ScoreRecord, ClearingTheFactorsLeavesTheOlderScoresAndTheStamp) {
  Ovrma29Record score;
  // Filling with x first makes each byte that clear_factors leaves alone visible: 62 before the
  // factors and 21 after them.
  score.fill('x');
  score.clear_factors();

  std::string expected(62, 'x');
  // Fifteen factors, each an empty value of its own width followed by six zeros. The twelfth is a
  // seven-byte packed zero with the sign nibble F.
  for (const std::string& value :
       {blanks(15), zeros(3), blanks(15), blanks(15), blanks(30), blanks(40), blanks(15),
        blanks(80), no_amount(), no_amount(), no_amount(), "\0\0\0\0\0\0\x0F"s, blanks(15),
        blanks(15), blanks(30)}) {
    expected += value + "000000";
  }
  EXPECT_EQ(score.text(), expected + std::string(21, 'x'));
}

TEST(PersonRegisterRecord, KeepsAllOfAPersonButTheFirstDigitsOfTheType) {
  const std::string head(345, 'h');
  const std::string tail(245, 't');
  PersonBlock person;
  person.set_text(head + "0012345" + tail + "S");
  PersonRegisterRecord entry;
  entry.fill('x');

  entry.set_person(person);
  // Of the type 0012345 only 2345 is stored, so reading it back gives 0002345.
  EXPECT_EQ(entry.text(),
            std::string(24, 'x') + head + "2345" + tail + blanks(10) + "S" + std::string(16, 'x'));
  EXPECT_EQ(entry.person().text(), head + "0002345" + tail + "S");
}

TEST(ThresholdRecord, HasAFactorOfSixDecimals) {
  ThresholdRecord threshold;
  // The last seven bytes are packed digits 0000017500000, which with six decimals read 17.5.
  threshold.set_text("000100120260319\x00\x00\x01\x75\x00\x00\x0F"s);
  EXPECT_EQ(Money::from_units(1000).times(threshold[ThresholdRecord::factor]),
            Money::from_units(17500));
}

}  // namespace
}  // namespace vermalia::testing
