#include "suite/cash_thresholds.h"

#include "frame/core_tables.h"

namespace vermalia {
namespace {

// The records' office code is the office after these two zeros.
constexpr std::string_view kBeforeTheOffice = "00";
constexpr std::string_view kEveryOffice = "000";

}  // namespace

CashThresholds::CashThresholds(const Context& context) : thresholds_(context, kCashThresholds) {}

Found<Ovrma02Record> CashThresholds::find(const Scope& scope) {
  const auto in = [&](std::string_view office) {
    return thresholds_.find(scope.institution, scope.group, kBeforeTheOffice, office,
                            scope.currency);
  };
  Found<Ovrma02Record> found = in(scope.office);
  if (is_missing(found)) return in(kEveryOffice);
  return found;
}

}  // namespace vermalia
