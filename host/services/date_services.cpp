#include "host/services/services.h"
#include "schema/common_area.h"
#include "schema/service_records.h"

namespace qort {
namespace {

using DateText = Chars<8>;
using Count = DisplayNumber<4>;

constexpr int kLargestCount = 9999;
constexpr std::string_view kInvalidDate = "99";

Date date_at(Arguments arguments, size_t index) {
  return Date::from_text(arguments.as<DateText>(index).value());
}

int days_between(Arguments arguments) {
  const auto days = date_at(arguments, 1).days_until(date_at(arguments, 2));
  arguments.as<Count>(3) = std::clamp(days.value_or(0), 0, kLargestCount);
  return 0;
}

// All zeros when there is no such date.
int months_earlier(Arguments arguments) {
  const auto earlier = date_at(arguments, 1).plus_months(-arguments.as<Count>(3).value());
  arguments.as<DateText>(2) = earlier.value_or(Date()).text();
  return 0;
}

int check_date(Arguments arguments) {
  const Date date = Date::from_day_first(arguments.as<DateText>(0).value());
  arguments.as<ResultArgument>(1) = date.is_valid() ? kDone : kInvalidDate;
  return 0;
}

}  // namespace

Programs date_services() {
  const std::vector sizes{CommonArea::kSize, DateText::kSize, DateText::kSize, Count::kSize};
  return {{"Sdaxr30", sizes, days_between},
          {"Sdaxr39a", sizes, months_earlier},
          {"Sdaxr08", {DateText::kSize, ResultArgument::kSize}, check_date}};
}

}  // namespace qort
