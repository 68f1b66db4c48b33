/*
 * Reads an institution's registrations of a period by starting at the lowest possible key of the
 * first day and going forward until institution or day is passed. Dates come day first and are
 * turned year first for this, since only then do texts sort as days do.
 */
#include "reports/report_period.h"

#include "frame/core_tables.h"
#include "frame/table.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;

RegistrationRecord lowest_of_day(std::string_view institution, std::string_view ddmmyyyy) {
  R lowest;
  // Zero bytes in the rest of the key place the search before the day's first registration.
  lowest.fill('\0');
  lowest.set(R::institution_code, institution);
  lowest.set_text(R::operation_date, to_year_first(ddmmyyyy));
  return lowest;
}

}  // namespace

Period period_of(Arguments arguments) {
  return {std::string(arguments.as<DateArgument>(1).value()),
          std::string(arguments.as<DateArgument>(2).value())};
}

Result<> read_registrations(const Context& context, std::string_view institution,
                            const Period& period, int key, const RegistrationVisitor& visit) {
  const std::string last_day = to_year_first(period.last_day);
  Table<R> registrations(context, kRegistrations);
  R record = lowest_of_day(institution, period.first_day);
  Reply reply = registrations.get_at_least(record, key);
  // Only the first read may find the file missing and still count as success.
  if (reply.absent()) return {};
  for (; reply; reply = registrations.get_next(record, key)) {
    if (record[R::institution_code] != institution) return {};
    // A date equal to the last day goes on, so that day is included.
    if (record.text(R::operation_date) > last_day) return {};
    if (auto visited = visit(record); !visited) return visited;
  }
  // A file that goes missing half-way has not been read to its end.
  return reply.status() == Status::end_of_file ? Result<>() : reply.error();
}

std::string with_slashes(std::string_view ddmmyyyy) {
  return concat(ddmmyyyy.substr(0, 2), '/', ddmmyyyy.substr(2, 2), '/', ddmmyyyy.substr(4));
}

std::string operation_date_of(const RegistrationRecord& registration) {
  return with_slashes(to_day_first(registration.text(R::operation_date)));
}

}  // namespace vermalia::reports
