// Whether the thresholds of its customer ask for a registration to be reported.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "suite/cash_thresholds.h"
#include "suite/customers.h"
#include "suite/memo.h"

namespace vermalia::reports {

// What decides which thresholds hold for a customer.
struct CustomerGroup {
  std::string institution;
  std::string type_code;
};

// For the registrations of one institution.
class Qualification {
 public:
  explicit Qualification(const Context& context);

  // Its customer is the first of beneficiary, orderer and performer who is one. That customer's
  // thresholds must exist, list its selection code, and not lie above its amount.
  Result<bool> is_met_by(const RegistrationRecord& registration);

 private:
  Found<CustomerGroup> group_of_first_customer(const RegistrationRecord& registration);
  Found<CustomerGroup> group_of(std::string_view institution, const IdentityDocument& document);
  Found<CustomerGroup> read_group(std::string_view institution, const IdentityDocument& document);

  Found<Ovrma02Record> thresholds_of(const CustomerGroup& group,
                                     const RegistrationRecord& registration);
  Result<std::string> threshold_currency_of(const RegistrationRecord& registration);
  Result<std::string> translate(std::string_view institution, std::string_view report_code);

  Customers customers_;
  Memo<IdentityDocument::kSize, std::optional<CustomerGroup>> groups_;  // by document
  Table<CodeCatalogueRecord> translations_;
  std::unordered_map<std::string, std::string> currencies_;  // those translated so far
  CashThresholds thresholds_;
};

}  // namespace vermalia::reports
