#include "suite/dates.h"

#include "schema/service_records.h"

namespace vermalia {
namespace {

using DateArgument = Scalar<encoding::Calendar<encoding::Digits<8>, Date>>;
using CountArgument = DisplayNumber<4>;

}  // namespace

SuiteDates::SuiteDates(const Context& context)
    : common_(context.common),
      day_counter_(context.unit.find("Sdaxr30")),
      month_counter_(context.unit.find("Sdaxr39a")),
      date_check_(context.unit.find("Sdaxr08")) {}

int SuiteDates::days_between(Date first, Date second) {
  CountArgument days(0);
  day_counter_(common_, DateArgument(first), DateArgument(second), days);
  return static_cast<int>(days.value());
}

Date SuiteDates::months_before(Date date, int64_t months) {
  DateArgument earlier{Date()};
  month_counter_(common_, DateArgument(date), earlier, CountArgument(months));
  return earlier.value();
}

bool SuiteDates::is_valid(Date date) {
  ResultArgument result;
  date_check_(Chars<8>(date.day_first()), result);
  return result.value() == kDone;
}

}  // namespace vermalia
