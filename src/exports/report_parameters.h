// What the suite's screens pass to the exports.
#pragma once

#include "fields/record.h"
#include "schema/arguments.h"

namespace vermalia::exports {

// How the authority knows the institution. The exports neither check nor change any of it.
struct InstitutionReportParams : Record<50> {
  static constexpr Text<4, 6> report_code{};
  static constexpr Text<10, 7> entity_code{};
  static constexpr Text<10, 6> entity_code_start{};  // its first six: in `OVRMR06`'s file names
  static constexpr Text<11, 6> entity_code_end{};    // its last six: in `OVRMR09`'s file names
  static constexpr Text<17, 8> locality_code{};
  static constexpr Text<25, 5> office_code{};
  // One for each of `kSwitchedClasses`, in that order.
  static constexpr Repeated<46, 4, encoding::Char> class_switches{};

  // As much of it as the callers of all exports but `OVRMR06` must pass.
  static constexpr Text<0, 30> identification{};

  static constexpr std::string_view kSwitchedClasses = "1345";

  bool admits(char operation_class) const {
    const size_t place = kSwitchedClasses.find(operation_class);
    return place != std::string_view::npos && (*this)[class_switches[place]] == 'S';
  }
};

// YYYYMMDD, taken as it stands: digits or not.
struct DateText : Record<8> {
  static constexpr Text<0, 4> year{};
  static constexpr Text<4, 2> month{};
  static constexpr Text<6, 2> day{};
  static constexpr Text<0, 6> yyyymm{};
  static constexpr Text<2, 4> yymm{};
  static constexpr Text<2, 6> yymmdd{};
};

// A suspicious case as `OVRMR10` takes it.
struct CaseExportRecord : Record<4097> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<20, 8> customer_code{};
  static constexpr Text<97, 4000> reasons{};
};

}  // namespace vermalia::exports
