// What one run of the scan goes by.
#pragma once

#include "monitoring/profile_cascade.h"
#include "tables/parameter_records.h"

namespace vermalia::scan {

using Settings = MonitorSettings<Ovrma42ParameterRecord>;

// The caller's own two arguments. They are compared as texts, whether they are dates or not.
struct Period {
  Chars<8>& first_day;
  Chars<8>& last_day;
};

}  // namespace vermalia::scan
