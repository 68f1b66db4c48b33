// How a measured value becomes points, and how points are weighted.
#pragma once

#include "tables/score_record.h"

namespace vermalia::scoring {

// Those of the first row that applies to the value; zero when none does.
template <class Ranges, class Value>
int64_t points_in(const Ranges& ranges, Value value) {
  using Row = typename Ranges::Row;
  for (const auto field : Ranges::rows) {
    const Row& row = ranges[field];
    const Value from = row[Row::from];
    const Value to = row[Row::to];
    if (value == from || value == to || (from < value && value < to)) return row[Row::points];
  }
  return 0;
}

// A product too large for its field becomes the largest that fits: the highest risk stays highest.
inline void apply_weights(const Ovrma27Record& parameters, Ovrma29Record& score) {
  constexpr int64_t kMostPoints = power_of_ten(Ovrma29Record::Points::kWidth) - 1;
  for (size_t factor = 0; factor < kFactorCount; ++factor) {
    const int64_t weight = parameters[Ovrma27Record::factor_weights[factor]];
    const Ovrma29Record::Points points = Ovrma29Record::factor_points[factor];
    if (weight != 0) score.set(points, std::min(score[points] * weight, kMostPoints));
  }
}

}  // namespace vermalia::scoring
