// One customer's risk, as last scored.
#pragma once

#include <array>

#include "fields/record.h"
#include "tables/scoring_parameter_record.h"
#include "tables/stamps.h"

namespace vermalia {

// Kept by `kCustomerScores`. Each factor is what was found, then its points, stored weighted.
struct Ovrma29Record : Record<477> {
  using Points = Field<kSize, encoding::Digits<6>>;

  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> customer_code{};

  // Of the older scoring. The screens set the flags; the scores have two implied decimals.
  static constexpr Char<12> old_flag_1{};  // 'S' allows the first two old scores
  static constexpr Char<13> old_flag_2{};  // 'S' allows the third
  static constexpr Repeated<14, 8, encoding::Digits<6>> old_scores{};

  static constexpr Text<62, 394> all_factors{};
  static constexpr Text<62, 15> factor_1_value{};  // the customer's type
  static constexpr Digits<77, 6> factor_1_points{};
  static constexpr Digits<83, 3> factor_2_value{};  // age in years
  static constexpr Digits<86, 6> factor_2_points{};
  static constexpr Text<92, 15> factor_3_value{};  // the customer's first mark, "SI" or "NO"
  static constexpr Digits<107, 6> factor_3_points{};
  static constexpr Text<113, 15> factor_4_value{};  // listed by the loans module; always blank
  static constexpr Digits<128, 6> factor_4_points{};
  static constexpr Text<134, 30> factor_5_value{};  // the country in the personal data
  static constexpr Digits<164, 6> factor_5_points{};
  static constexpr Text<170, 40> factor_6_value{};  // locality
  static constexpr Digits<210, 6> factor_6_points{};
  static constexpr Text<216, 15> factor_7_value{};  // the customer's second mark, "SI" or "NO"
  static constexpr Digits<231, 6> factor_7_points{};
  static constexpr Text<237, 80> factor_8_value{};   // classification
  static constexpr Text<304, 13> factor_8_suffix{};  // its end, which may tell of a tax number
  static constexpr Digits<317, 6> factor_8_points{};
  static constexpr Amount<323> factor_9_value{};  // members' contributions
  static constexpr Digits<331, 6> factor_9_points{};
  static constexpr Amount<337> factor_10_value{};  // savings
  static constexpr Digits<345, 6> factor_10_points{};
  static constexpr Amount<351> factor_11_value{};  // loans
  static constexpr Digits<359, 6> factor_11_points{};
  static constexpr Packed<365, 13> factor_12_value{};  // number of loans
  static constexpr Digits<372, 6> factor_12_points{};
  static constexpr Text<378, 15> factor_13_value{};  // how the largest class-05 movement was paid
  static constexpr Digits<393, 6> factor_13_points{};
  static constexpr Text<399, 15> factor_14_value{};  // how the largest other movement was paid
  static constexpr Digits<414, 6> factor_14_points{};
  static constexpr Text<420, 30> factor_15_value{};  // office
  static constexpr Digits<450, 6> factor_15_points{};

  static constexpr Group<456, MarkedStamp> stamp{};

  // In the order of `Ovrma27Record::factor_weights`.
  static constexpr std::array<Points, kFactorCount> factor_points{
      factor_1_points,  factor_2_points,  factor_3_points,  factor_4_points,  factor_5_points,
      factor_6_points,  factor_7_points,  factor_8_points,  factor_9_points,  factor_10_points,
      factor_11_points, factor_12_points, factor_13_points, factor_14_points, factor_15_points};

  // Of a customer never scored before. Its factors are blank, as the older scoring stores them.
  static Ovrma29Record initial() {
    Ovrma29Record score;
    score.set(old_flag_1, 'N');
    score.set(old_flag_2, 'N');
    for (const Points old_score : old_scores) score.set(old_score, 0);
    return score;
  }

  // What a factor holds when nothing was found: a blank text or a zero, and no points.
  void clear_factors() {
    fill(all_factors, ' ');
    set(factor_2_value, 0);
    set(factor_9_value, Money());
    set(factor_10_value, Money());
    set(factor_11_value, Money());
    set(factor_12_value, 0);
    for (const Points points : factor_points) set(points, 0);
  }
};

}  // namespace vermalia
