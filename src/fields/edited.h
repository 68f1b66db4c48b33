// Numbers edited for people to read.
//
// In a pattern "9" is a digit that always shows, and "Z" one that shows as a blank while only
// zeros stand to its left. A "," is blank under the same condition; any other character stands as
// it is. Every digit after a "." shows, but zero in a pattern without a "9" is all blanks. The
// number is given scaled (cents, for an amount), and its sign is not shown.
//
//   edited("Z,ZZZ,ZZ9.99", 123456)  gives  "    1,234.56"
//   edited("Z9/99/9999", 5032026)   gives  " 5/03/2026"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fields/calendar.h"

namespace vermalia {

// A number with more digits than the pattern keeps its low-order ones.
std::string edited(std::string_view pattern, int64_t number);
bool fits_pattern(std::string_view pattern, int64_t number);

// DD/MM/YYYY and HH:MM:SS, with a blank for a leading zero.
std::string printed_date(Date date);
std::string printed_time(Time time);

}  // namespace vermalia
