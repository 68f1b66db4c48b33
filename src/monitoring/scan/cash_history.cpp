/*
 * Prepares one customer's movements for evaluation: sums those with the same key, groups those of
 * the period, and totals cash over any span of days. `accumulate` must run first, because it
 * replaces the vector that the groups and the history point into and gives it the order they rely
 * on. After that the vector must stay unchanged while either is in use.
 */
#include "monitoring/scan/cash_history.h"

#include <algorithm>
#include <utility>

namespace vermalia::scan {
namespace {

using Collected = CollectedMovement;

std::string_view key_of(const CollectedMovement* movement) { return (*movement)[Collected::key]; }
std::string_view day_of(const CollectedMovement* movement) {
  return movement->text(Collected::date);
}
auto group_key_of(const CollectedMovement* movement) {
  return std::pair(day_of(movement), movement->text(Collected::source));
}

}  // namespace

Result<> accumulate(std::vector<CollectedMovement>& movements) {
  MovementList ordered;
  ordered.reserve(movements.size());
  for (const CollectedMovement& movement : movements) ordered.push_back(&movement);
  // Stable, so among equal keys the movement collected first is the one the others are added to.
  std::ranges::stable_sort(ordered, {}, key_of);

  std::vector<CollectedMovement> sums;
  sums.reserve(movements.size());
  for (const CollectedMovement* movement : ordered) {
    if (sums.empty() || key_of(&sums.back()) != key_of(movement)) {
      sums.push_back(*movement);
    } else if (!sums.back().add(*movement)) {
      return kSumTooLarge;
    }
  }
  // Replaced only at the end: `ordered` points into the old movements, and a sum that is too large
  // leaves them as they were.
  movements = std::move(sums);
  return {};
}

std::vector<MovementList> groups_of(const std::vector<CollectedMovement>& movements) {
  MovementList in_period;
  for (const CollectedMovement& movement : movements) {
    // Movements outside the period form no group, but `CashHistory::of` still takes them, so a
    // window can reach back to them.
    if (movement.is_in_period()) in_period.push_back(&movement);
  }
  std::ranges::stable_sort(in_period, {}, group_key_of);

  std::vector<MovementList> groups;
  for (const CollectedMovement* movement : in_period) {
    if (groups.empty() || group_key_of(groups.back().front()) != group_key_of(movement)) {
      groups.emplace_back();
    }
    groups.back().push_back(movement);
  }
  return groups;
}

Result<CashHistory> CashHistory::of(const std::vector<CollectedMovement>& movements,
                                    std::string_view institution, OperationClasses& classes) {
  CashHistory history;
  for (const CollectedMovement& movement : movements) {
    const auto paid =
        classes.of(institution, movement[Collected::source][MovementSource::movement_type]);
    if (!paid) return paid.error();
    if (paid->value_or(kInCash) != kInCash) continue;
    history.movements_.push_back(&movement);
    // Totals of 100, 50 and 30 give 0, 100, 150, 180. The window over the last two is then 180 -
    // 100 = 80, without adding them up again.
    history.totals_before_.push_back(history.totals_before_.back() + movement[Collected::total]);
  }
  return history;
}

Window CashHistory::window(Date first_day, const CollectedMovement& movement) const {
  const auto begin = movements_.begin();
  // Both searches need the movements in order of day, which rests on the key order from
  // `accumulate`. This one ends after the whole day, so movements later on the same day are
  // included.
  const auto end = std::ranges::upper_bound(movements_, day_of(&movement), {}, day_of);
  // Searches only up to `end`, so a first day after the movement's day gives an empty run and a
  // total of zero.
  const auto first = std::ranges::lower_bound(begin, end, first_day.text(), std::less(), day_of);
  return {first_day, totals_before_[end - begin] - totals_before_[first - begin], {first, end}};
}

}  // namespace vermalia::scan
