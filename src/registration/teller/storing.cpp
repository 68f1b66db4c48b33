/*
 * Writes registrations to the station's table and keeps their dates and marks in order. A printed
 * registration is inserted, and when its key is already there the stored record is updated in its
 * place. Dating is a separate step that callers take before they insert.
 */
#include "registration/teller/storing.h"

#include "frame/core_tables.h"
#include "registration/reporting.h"

namespace vermalia::teller {
namespace {

using R = RegistrationRecord;

constexpr int kUpdateAttempts = 2;

// Only the form mark, the date and the stamps are changed on the record as read, so the stored
// version wins for everything else.
void mark_stored_one(const Context& context, Table<R>& station, const R& printed) {
  for (int attempt = 1; attempt <= kUpdateAttempts; ++attempt) {
    // Each attempt starts again from the printed record's key and reads the stored one afresh,
    // rather than repeating an update with old contents.
    R stored = printed;
    if (!required(context, Operation::get_equal, station.get_equal(stored))) return;

    stored.set(R::form_mark, R::kPrinted);
    stored.set(R::accum_date, context.working_date());
    stored.set(R::stamps, printed[R::stamps]);
    const Reply updated = station.update(stored);
    // Only a duplicate reply is worth another try. On the second attempt it is reported like any
    // other failure.
    if (!updated.duplicate() || attempt == kUpdateAttempts) {
      return ignore(required(context, Operation::update, updated));
    }
  }
}

}  // namespace

Table<RegistrationRecord> station_copy(const Context& context, OpenMode mode) {
  return {context, kStationRegistrations, mode};
}

void date_if_undated(const Context& context, RegistrationRecord& to_store,
                     RegistrationRecord& callers) {
  // The clock is read once, so that two undated records get the same time.
  const Time now = context.unit.now().time;
  for (RegistrationRecord* record : {&to_store, &callers}) {
    // Each record is judged by itself. One that has a date is left alone, even if its time is all
    // zeros.
    if (!is_all(record->text(R::operation_date), '0')) continue;
    record->set(R::operation_date, context.working_date());
    if (is_all(record->text(R::operation_time), '0')) record->set(R::operation_time, now);
  }
}

void store_printed(const Context& context, RegistrationRecord registration) {
  Table<R> station = station_copy(context);
  const Reply inserted = station.insert(registration);
  if (inserted.duplicate()) return mark_stored_one(context, station, registration);
  ignore(required(context, Operation::insert, inserted));
}

}  // namespace vermalia::teller
