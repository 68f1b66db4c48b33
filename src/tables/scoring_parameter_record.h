// How an institution scores its customers' risk. `Ovrma29Record` says what each factor is.
#pragma once

#include <cstddef>

#include "fields/record.h"

namespace vermalia {

constexpr size_t kFactorCount = 15;

// The points of a factor that is a question.
struct AnswerPoints : Record<12> {
  static constexpr Digits<0, 6> yes{};
  static constexpr Digits<6, 6> no{};
};

// In both kinds of range table the first row that applies gives the points. A row applies to its
// two bounds and to what lies between them, so one with reversed bounds applies to just those two.

struct AgeRangeRow : Record<10> {
  static constexpr Digits<0, 3> from{};
  static constexpr Digits<3, 3> to{};
  static constexpr Digits<6, 4> points{};
};

struct AmountRangeRow : Record<20> {
  static constexpr Amount<0> from{};
  static constexpr Amount<8> to{};
  static constexpr Digits<16, 4> points{};
};

struct AgeRangeTable : Record<100> {
  using Row = AgeRangeRow;
  static constexpr Repeated<0, 10, encoding::Group<Row>> rows{};
};

struct AmountRangeTable : Record<200> {
  using Row = AmountRangeRow;
  static constexpr Repeated<0, 10, encoding::Group<Row>> rows{};
};

// The points of each form of payment. Of its ten rows of 29 bytes only two are ever read.
struct ChannelTable : Record<290> {
  static constexpr Digits<25, 4> transfer_points{};
  static constexpr Digits<54, 4> cash_points{};
};

// Kept by `kScoringParameters`, and written only by the suite's screens.
struct Ovrma27Record : Record<1760> {
  static constexpr Text<0, 4> institution_code{};

  // What the older scoring gives, when its condition holds, to the old score named at the right.
  static constexpr Digits<4, 6> old_score_1_same{};    // the first
  static constexpr Digits<10, 6> old_score_1_other{};  // the second
  static constexpr Digits<16, 6> old_score_2{};        // the third
  static constexpr Digits<28, 6> old_score_5{};        // the fifth
  static constexpr Digits<34, 6> old_score_6{};        // the sixth
  static constexpr Digits<40, 6> old_score_7{};        // the seventh

  static constexpr Digits<76, 6> factor_1_points_other{};
  static constexpr Digits<82, 6> factor_1_points_02{};  // under the condition code "02"
  static constexpr Group<88, AgeRangeTable> age_range_table{};
  static constexpr Group<188, AnswerPoints> factor_3_points{};
  static constexpr Group<200, AnswerPoints> factor_4_points{};  // yes: the customer is listed
  static constexpr Char<212> factor_5_switch{};                 // 'S': the factor is scored
  // How many levels of the locality factor 6 goes by: 'D' one, 'P' two, 'I' three, else none.
  static constexpr Char<213> location_level{};
  static constexpr Group<214, AnswerPoints> factor_7_points{};
  static constexpr Char<226> factor_8_switch{};  // 'S': the factor is scored
  static constexpr Group<227, AmountRangeTable> factor_9_range_table{};
  static constexpr Group<427, AmountRangeTable> factor_10_range_table{};
  static constexpr Group<627, AmountRangeTable> factor_11_range_table{};
  static constexpr Group<827, AmountRangeTable> factor_12_range_table{};  // three loans are 3.00
  static constexpr Group<1027, ChannelTable> factor_13_channel_table{};
  static constexpr Group<1317, ChannelTable> factor_14_channel_table{};
  // Factor 1 first. A weight of zero leaves the points as they are.
  static constexpr Repeated<1679, kFactorCount, encoding::Digits<4>> factor_weights{};
};

}  // namespace vermalia
