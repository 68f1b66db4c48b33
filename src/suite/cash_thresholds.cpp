#include "suite/cash_thresholds.h"

#include "frame/core_tables.h"

namespace vermalia {
namespace {

constexpr std::string_view kEveryOffice = "000";

// As the records hold it.
std::string office_code(std::string_view office) { return concat("00", office); }

}  // namespace

CashThresholds::CashThresholds(const Context& context) : thresholds_(context, kCashThresholds) {}

Found<Ovrma02Record> CashThresholds::find(const Scope& scope) {
  const auto in = [&](std::string_view office) {
    return thresholds_.find(scope.institution, scope.group, office_code(office), scope.currency);
  };
  Found<Ovrma02Record> found = in(scope.office);
  if (is_missing(found)) return in(kEveryOffice);
  return found;
}

}  // namespace vermalia
