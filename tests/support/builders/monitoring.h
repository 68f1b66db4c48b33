// Running the two monitors. The outcome is in their tables and in the error flag.
#pragma once

#include <string_view>

#include "frame/context.h"

namespace vermalia::builders {

// With a movement's key, its first 47 bytes, only that movement is monitored.
inline void monitor_loans(const Context& context, Date first_day, Date last_day,
                          std::string_view movement_key = {}) {
  context.unit.find("OVRMR07")(context.common, Chars<8>(first_day.text()),
                               Chars<8>(last_day.text()),
                               Chars<1>(movement_key.empty() ? "T" : "R"), Chars<47>(movement_key));
}

inline void scan_period(const Context& context, Date first_day, Date last_day) {
  context.unit.find("OVRMR14")(context.common, Chars<8>(first_day.text()),
                               Chars<8>(last_day.text()), Chars<1>(), Bytes());
}

}  // namespace vermalia::builders
