// A movement of any of the six modules, in the one form in which the scan works on it.
#pragma once

#include "frame/registration_record.h"
#include "tables/case_records.h"

namespace vermalia::scan {

// Movements that agree in the whole key are added up, and count as one.
struct CollectedMovement : Record<345> {
  static constexpr Text<0, 172> key{};  // owner, date, references and source
  static constexpr Group<0, IdentityDocument> owner{};
  static constexpr DisplayDate<20> date{};
  static constexpr Group<28, MovementReferences> references{};
  static constexpr Group<152, MovementSource> source{};
  static constexpr Text<172, 35> owner_name{};
  static constexpr Group<207, MovementAmounts> amounts{};
  static constexpr Char<335> reach{};
  // The sum of the amounts, which may have more digits than a stored amount. The windows of a
  // customer's movements add up their totals, so each is worked out once, as the movement is
  // described, and kept up as it is added to.
  static constexpr At<336, encoding::WideCents<17>> total{};

  static constexpr char kInPeriod = 'P';
  static constexpr char kLookBackOnly = 'L';  // it counts in windows, but is not evaluated

  // Adds `other`'s amounts place by place, and its total. When a sum does not fit, answers false
  // and changes nothing.
  [[nodiscard]] bool add(const CollectedMovement& other) {
    if (!group(amounts).add(other[amounts])) return false;
    set(total, (*this)[total] + other[total]);
    return true;
  }

  bool is_in_period() const { return (*this)[reach] == kInPeriod; }
  std::string_view module_code() const { return (*this)[source][MovementSource::module_code]; }
  std::string_view office_code() const { return (*this)[source][MovementSource::office_code]; }
};

}  // namespace vermalia::scan
