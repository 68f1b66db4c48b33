// Which loan movements a run monitors.
#pragma once

#include <optional>
#include <string>

#include "monitoring/loans/daily_aggregates.h"
#include "monitoring/loans/period.h"
#include "suite/operation_classes.h"
#include "tables/parameter_records.h"
#include "tables/profile_records.h"

namespace vermalia::loans {

// What the caller asks for.
struct Request {
  Period period;
  // When given, its movements are selected in place of the period's, whatever their date.
  std::optional<std::string> movement_key;
};

// Whether the selection and the windows count such a movement at all.
inline bool is_monitored(const LoanMovementRecord& movement) {
  return movement.is_watched_kind() &&
         movement[LoanMovementRecord::state] != LoanMovementRecord::kVoid;
}

// Adds the monitored movements that are not on the exclusion list to the aggregates, each with its
// operation class. Those that have an alert already are left for the walk to pass over.
class Selection {
 public:
  Selection(const Context& context, const Ovrma18ParameterRecord& parameters,
            OperationClasses& classes, DailyAggregates& aggregates);

  // A movement key of another institution is a failure.
  Result<> select(const Request& request);

 private:
  Result<> select_period(Period period);
  Result<> select_key(std::string_view movement_key);
  template <class Predicate>
  Result<> take_while(Scan<LoanMovementRecord> movements, Date first_day, Predicate is_wanted);
  Result<> take(LoanMovementRecord& movement);
  Result<bool> is_excluded(const LoanMovementRecord& movement);

  std::string_view institution_;
  bool consults_exclusions_;
  OperationClasses& classes_;
  DailyAggregates& aggregates_;
  Table<LoanMovementRecord> movements_;
  Table<ExclusionRecord> exclusions_;
};

}  // namespace vermalia::loans
