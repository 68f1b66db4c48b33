/*
 * Turns a scaled number into text in one walk along its pattern. The digits are first made exactly
 * as wide as the pattern has digit places, so each place takes one. Dates and times take the same
 * path, as numbers.
 */
#include "fields/edited.h"

#include <algorithm>

#include "fields/digits.h"

namespace vermalia {
namespace {

bool is_digit_place(char c) { return c == '9' || c == 'Z'; }

size_t digit_places(std::string_view pattern) {
  return static_cast<size_t>(std::ranges::count_if(pattern, is_digit_place));
}

}  // namespace

std::string edited(std::string_view pattern, int64_t number) {
  const std::string all_digits = digits(number, digit_places(pattern));
  if (is_all(all_digits, '0') && pattern.find('9') == std::string_view::npos) {
    return padded({}, pattern.size());
  }
  auto next_digit = all_digits.begin();
  bool suppressing = true;
  std::string text(pattern);
  for (char& place : text) {
    if (is_digit_place(place)) {
      const char digit = *next_digit++;
      // Once a 9, a nonzero digit or a point has ended suppression it never resumes, so 1005 in
      // "Z,ZZ9" keeps its inner zeros.
      suppressing = suppressing && place == 'Z' && digit == '0';
      place = suppressing ? ' ' : digit;
    } else if (place == ',' && suppressing) {
      place = ' ';
    } else if (place == '.') {
      suppressing = false;
    }
  }
  return text;
}

bool fits_pattern(std::string_view pattern, int64_t number) {
  return std::to_string(magnitude(number)).size() <= digit_places(pattern);
}

std::string printed_date(Date date) { return edited("Z9/99/9999", read_digits(date.day_first())); }

// Dividing by 100 drops the hundredths, leaving HHMMSS for the six places.
std::string printed_time(Time time) { return edited("Z9:99:99", time.number() / 100); }

}  // namespace vermalia
