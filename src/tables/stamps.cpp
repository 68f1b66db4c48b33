/*
 * Builds the three stamp layouts from one template, which writes a time or a mark only where the
 * layout has such a field, so a `DayStamp` gets a mark but no time.
 */
#include "tables/stamps.h"

namespace vermalia {
namespace {

template <class Stamp>
Stamp stamp_now(const Context& context) {
  // Read once, so that date and time agree even at midnight.
  const Moment now = context.unit.now();
  Stamp stamp;
  stamp.set(Stamp::user_number, context.common[CommonArea::user_id]);
  stamp.set(Stamp::station_number, context.common[CommonArea::station_id]);
  stamp.set(Stamp::date, now.date);
  if constexpr (requires { Stamp::time; }) stamp.set(Stamp::time, now.time);
  if constexpr (requires { Stamp::mark; }) stamp.set(Stamp::mark, '1');
  return stamp;
}

}  // namespace

AuditStamp audit_stamp(const Context& context) { return stamp_now<AuditStamp>(context); }
MarkedStamp marked_stamp(const Context& context) { return stamp_now<MarkedStamp>(context); }
DayStamp day_stamp(const Context& context) { return stamp_now<DayStamp>(context); }

}  // namespace vermalia
