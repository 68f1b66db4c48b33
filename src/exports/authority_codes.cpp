/*
 * Turns an institution's own codes into the authority's through five catalogue lookups, all sought
 * under the institution given at construction. A failed read comes back as kTableFailed, apart
 * from the case of an entry that is merely absent. put_office writes straight into the report
 * item, while the other methods hand their code back for the caller to place.
 */
#include "exports/authority_codes.h"

#include "frame/core_tables.h"
#include "suite/codes.h"

namespace vermalia::exports {
namespace {

constexpr size_t kLocalityLevels = 4;
constexpr std::string_view kNoLocality = "00000000";
constexpr std::string_view kNoActivity = "0000000";

// Needs at least two characters: with fewer, size() - 2 wraps round and substr throws.
std::string last_two(std::string_view code) { return std::string(code.substr(code.size() - 2)); }

}  // namespace

AuthorityCodes::AuthorityCodes(const Context& context, std::string_view institution)
    : institution_(institution),
      operations_(context, kLoanOperationCodes, CodeCatalogueRecord::kByLocalCode),
      classes_(context, kOperationClassCodes, Ovrma08Record::kByLocalCode),
      currencies_(context, kLoanCurrencyCodes, CodeCatalogueRecord::kByLocalCode),
      activities_(context, kActivityCodes, Ovrma10Record::kByLocalCode),
      localities_(context, kLocalityCodes, LocalityCodeRecord::kByLocality) {}

Outcome<AuthorityCodes::Operation> AuthorityCodes::operation(std::string_view local_code) {
  const auto entry = operations_.find(institution_, local_code);
  if (!entry) return kTableFailed;
  // Without an entry "00123" gives the code "23" and an empty description.
  if (!*entry) return Operation{last_two(local_code), {}};
  return Operation{last_two((**entry)[CodeCatalogueRecord::report_code]),
                   std::string((**entry)[CodeCatalogueRecord::description])};
}

Outcome<std::string> AuthorityCodes::operation_class(char operation_class) {
  // Class 'A' is sought as "0000A". If the catalogue lacks it, the same text yields "0A".
  const std::string local_code = concat("0000", operation_class);
  const auto entry = classes_.find(institution_, local_code);
  if (!entry) return kTableFailed;
  return last_two(*entry ? (**entry)[Ovrma08Record::report_code] : local_code);
}

Outcome<std::optional<std::string>> AuthorityCodes::currency(std::string_view currency_code) {
  const auto entry = currencies_.find(institution_, "00", currency_code);
  if (!entry) return kTableFailed;
  if (!*entry) return std::optional<std::string>();
  return std::optional(
      padded((**entry)[CodeCatalogueRecord::report_code], ReportItem::currency_code.kWidth));
}

Outcome<std::string> AuthorityCodes::activity(std::string_view activity_code) {
  const auto entry = activities_.find(institution_, activity_code);
  if (!entry) return kTableFailed;
  return std::string(*entry ? (**entry)[Ovrma10Record::report_code] : kNoActivity);
}

Outcome<std::string> AuthorityCodes::locality(std::string_view locality, size_t levels) {
  const auto entry = localities_.find(institution_, locality_to_level(locality, levels));
  if (!entry) return kTableFailed;
  return std::string(*entry ? (**entry)[LocalityCodeRecord::report_code] : kNoLocality);
}

Outcome<> AuthorityCodes::put_office(ReportItem& item, const std::optional<OfficeRecord>& office) {
  // The zeros go in first, so they stand when there is no office, when no level is found and when
  // a read fails.
  item.set(ReportItem::office_locality, kNoLocality);
  if (!office) return {};
  item.set(ReportItem::office_code, (*office)[OfficeRecord::report_code]);
  // Goes from the most exact place to the widest, levels 4, 3, 2, 1, and stops at the first that
  // the catalogue knows. If 4 and 3 are absent, the code for level 2 is reported.
  for (size_t levels = kLocalityLevels; levels > 0; --levels) {
    const std::string place = locality_to_level((*office)[OfficeRecord::locality], levels);
    const auto entry = localities_.find(institution_, place);
    if (!entry) return kTableFailed;
    if (!*entry) continue;
    item.set(ReportItem::office_locality, (**entry)[LocalityCodeRecord::report_code]);
    break;
  }
  return {};
}

}  // namespace vermalia::exports
