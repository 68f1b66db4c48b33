#include "monitoring/loans/daily_aggregates.h"

#include "monitoring/work_file_names.h"

namespace vermalia::loans {

DailyAggregates::DailyAggregates(const Context& context)
    : file_(context.unit, "DAILY-AGGREGATE", work_file_path(context, ".dat"),
            indexed_file(DailyAggregate::kSize, DailyAggregate::key.kWidth)) {}

Result<> DailyAggregates::create() {
  if (const Reply created = file_.open_output(); !created) return created;
  return file_.open_update();
}

Result<> DailyAggregates::add(const LoanMovementRecord& movement) {
  DailyAggregate aggregate = movement;
  aggregate.fill(DailyAggregate::instalment, '0');
  if (const Reply written = file_.write(aggregate.text()); !written.duplicate()) return written;

  if (const Reply read = file_.read(aggregate.bytes()); !read) return read;
  if (!aggregate.group(DailyAggregate::amounts).add(movement[LoanMovementRecord::amounts])) {
    return kSumTooLarge;
  }
  return file_.rewrite(aggregate.text());
}

Reply DailyAggregates::read_first(DailyAggregate& aggregate) {
  aggregate.fill(DailyAggregate::key, '0');
  const Reply started = file_.start_at_least(aggregate.text());
  return started ? read_next(aggregate) : started;
}

}  // namespace vermalia::loans
