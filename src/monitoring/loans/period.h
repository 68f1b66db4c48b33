// The stretches of days that the loan monitoring selects from and looks back over.
#pragma once

#include <cstdint>

#include "fields/calendar.h"

namespace vermalia::loans {

// Both days belong to it.
struct Period {
  Date first_day;
  Date last_day;

  bool includes(Date day) const { return day >= first_day && day <= last_day; }

  // The same period, begun so many days earlier. Every fourth year counts as a leap year, without
  // exception. An impossible first day stays as it is.
  Period extended_back(int64_t days) const;

  friend bool operator==(const Period&, const Period&) = default;
};

}  // namespace vermalia::loans
