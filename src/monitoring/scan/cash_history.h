// One customer's collected movements: the groups to evaluate, and the windows behind them.
#pragma once

#include <span>
#include <vector>

#include "monitoring/checks.h"
#include "monitoring/scan/collected_movement.h"
#include "suite/operation_classes.h"

namespace vermalia::scan {

using MovementList = std::vector<const CollectedMovement*>;
using MovementRun = std::span<const CollectedMovement* const>;

// Puts the movements in the order of their keys, and adds up those of one key. The earliest of them
// gives the name.
Result<> accumulate(std::vector<CollectedMovement>& movements);

// The accumulated movements of the period, by date and source. Those that agree in both are one
// group, in the order of their references.
std::vector<MovementList> groups_of(const std::vector<CollectedMovement>& movements);

using Window = WindowTotal<MovementRun>;

// The accumulated movements that were paid in cash. It points into them, and its windows into it.
class CashHistory {
 public:
  // An operation that the catalogue lacks counts as paid in cash.
  static Result<CashHistory> of(const std::vector<CollectedMovement>& movements,
                                std::string_view institution, OperationClasses& classes);

  // From `first_day` to the day of `movement`, both included. Takes logarithmic time.
  Window window(Date first_day, const CollectedMovement& movement) const;

 private:
  MovementList movements_;
  std::vector<Money> totals_before_{Money()};  // one for each movement, and one for the end
};

}  // namespace vermalia::scan
