// Who stored a record, where and when. Time and date are the system's, not the working date.
#pragma once

#include "fields/record.h"
#include "frame/context.h"

namespace vermalia {

// Closes the counters, the alerts, the cases and their notices.
struct AuditStamp : Record<20> {
  static constexpr Packed<0, 8> user_number{};
  static constexpr Packed<5, 8> station_number{};
  static constexpr PackedTime<10> time{};
  static constexpr PackedDate<15> date{};
};

// Closes a case's detail lines and a customer's score.
struct MarkedStamp : Record<21> {
  static constexpr Packed<0, 8> user_number{};
  static constexpr Packed<5, 8> station_number{};
  static constexpr Char<10> mark{};  // always '1'
  static constexpr PackedTime<11> time{};
  static constexpr PackedDate<16> date{};
};

// Closes an entry of the person register.
struct DayStamp : Record<16> {
  static constexpr Packed<0, 8> user_number{};
  static constexpr Packed<5, 8> station_number{};
  static constexpr Char<10> mark{};  // always '1'
  static constexpr PackedDate<11> date{};
};

// The signed-on user's stamp at this moment. Make one for each store.
AuditStamp audit_stamp(const Context& context);
MarkedStamp marked_stamp(const Context& context);
DayStamp day_stamp(const Context& context);

}  // namespace vermalia
