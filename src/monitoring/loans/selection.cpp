/*
 * Scans the movements by date or by movement key and feeds the wanted ones into the daily
 * aggregates. Each way in supplies a start record and a predicate to take_while(), which ends at
 * the first movement that the predicate refuses. That works because the scan's order keeps the
 * wanted movements together. take() then filters, classifies and adds each one.
 */
#include "monitoring/loans/selection.h"

#include "monitoring/search_end.h"
#include "schema/suite_tables.h"
#include "tables/catalog_tables.h"

namespace vermalia::loans {

using Movement = LoanMovementRecord;

Selection::Selection(const Context& context, const Ovrma18ParameterRecord& parameters,
                     OperationClasses& classes, DailyAggregates& aggregates)
    : institution_(context.institution()),
      consults_exclusions_(parameters[Ovrma18ParameterRecord::exclusion_list_switch] != 'S'),
      classes_(classes),
      aggregates_(aggregates),
      movements_(context, kLoanMovements),
      exclusions_(context, kExclusions) {}

Result<> Selection::select(const Request& request) {
  return request.movement_key ? select_key(*request.movement_key) : select_period(request.period);
}

// The scan starts at the institution's first day and would run on into later dates or another
// institution, so the predicate checks both.
Result<> Selection::select_period(Period period) {
  const auto first = Movement::first_on(institution_, period.first_day);
  return take_while(movements_.scan(first, Movement::kByDate), period.first_day,
                    [&](const Movement& movement) {
                      return movement[Movement::institution_code] == institution_ &&
                             movement[Movement::date] <= period.last_day;
                    });
}

Result<> Selection::select_key(std::string_view movement_key) {
  // Its alert would be judged, and numbered, as one of the caller's institution.
  if (!movement_key.starts_with(institution_)) return Failure{"MOVEMENT-KEY"};
  Movement first;
  // The zeros go in first and the movement key over them. This starts the scan at the lowest key
  // of that movement; the other way round, the fill would wipe the movement key out.
  first.fill(Movement::key, '0');
  first.set(Movement::movement_key, movement_key);
  return take_while(movements_.scan(first), Date(), [&](const Movement& movement) {
    return movement[Movement::movement_key] == movement_key;
  });
}

template <class Predicate>
Result<> Selection::take_while(Scan<Movement> movements, Date first_day, Predicate is_wanted) {
  bool has_file = false;
  for (Movement& movement : movements) {
    if (!is_wanted(movement)) break;
    has_file = true;
    // Skipped without ending the scan, and still proof that the table has a file. select_key()
    // passes an empty date, so its movements are taken whatever their date.
    if (movement[Movement::date] < first_day) continue;
    if (auto taken = take(movement); !taken) return taken;
  }
  // Once a movement has been read, "not open" cannot mean that the table has no file.
  if (has_file && movements.error().status == Status::not_open) return movements.error();
  return end_of(movements);
}

// The check that needs no table comes first, and an excluded movement is never classified.
// Classifying has to come before add(), since the aggregates take the movement with its operation
// class.
Result<> Selection::take(Movement& movement) {
  if (!is_monitored(movement)) return {};
  const Result<bool> excluded = is_excluded(movement);
  if (!excluded) return excluded.error();
  if (*excluded) return {};
  if (auto classified = classes_.classify(movement); !classified) return classified;
  return aggregates_.add(movement);
}

Result<bool> Selection::is_excluded(const Movement& movement) {
  if (!consults_exclusions_) return false;
  ExclusionRecord first;
  first.set(ExclusionRecord::excluded_movement, movement[Movement::movement_key]);
  first.fill(ExclusionRecord::key_1_tail, '0');
  auto exclusions = exclusions_.scan(first, ExclusionRecord::kByMovement);
  if (const auto ended = end_of(exclusions); !ended) return ended.error();
  const auto found = exclusions.begin();
  // The scan begins at the first exclusion at or after the key, which may belong to a later
  // movement. Looking for 100 and finding 105 means that 100 is not excluded.
  return found != exclusions.end() &&
         (*found)[ExclusionRecord::excluded_movement] == movement[Movement::movement_key];
}

}  // namespace vermalia::loans
