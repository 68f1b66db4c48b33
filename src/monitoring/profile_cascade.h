// What a customer is expected to move: the profile amount that both monitors judge by.
#pragma once

#include <optional>
#include <string_view>

#include "suite/customer_records.h"
#include "suite/loan_records.h"
#include "suite/lookup.h"
#include "tables/catalog_tables.h"
#include "tables/profile_records.h"

namespace vermalia {

// How a monitor reads the module's own profiles.
struct OwnProfiles {
  TableInterface table;
  bool sums_entries = false;  // the sum of the customer's entries, unless zero, comes first
};

inline constexpr OwnProfiles kLoanMonitoringProfiles{kSecondCustomerProfiles, true};
inline constexpr OwnProfiles kScanProfiles{kCustomerProfiles, false};

// An institution without a record has every source switched off.
Result<InstitutionSwitchRecord> read_profile_switches(const Context& context);

// What the institution has set for a monitor: the sources of its profiles, and its parameters.
template <class Parameters>
struct MonitorSettings {
  InstitutionSwitchRecord switches;
  Parameters parameters;
};

// Nothing when the institution has no record in the parameter table.
template <class Parameters>
Found<MonitorSettings<Parameters>> read_monitor_settings(const Context& context,
                                                         const TableInterface& parameter_table) {
  const auto switches = read_profile_switches(context);
  if (!switches) return switches.error();
  const auto parameters = Lookup<Parameters>(context, parameter_table).find(context.institution());
  if (!parameters) return parameters.error();
  if (!*parameters) return std::optional<MonitorSettings<Parameters>>();
  return std::optional(MonitorSettings<Parameters>{*switches, **parameters});
}

// Asks the sources that are switched on until one gives an amount other than zero: the customer's
// latest evaluation, the loan's profile (or, when it has none, its product's amount), the module's
// own profiles, and last the product's amount. A source that cannot be read gives zero.
class ProfileCascade {
 public:
  ProfileCascade(const Context& context, const InstitutionSwitchRecord& switches,
                 const OwnProfiles& own);

  // `customer_key` is the institution and the customer code. Without a loan, the sources of the
  // loans module give zero. The limit is `percent` of the answer.
  Money amount_of(std::string_view customer_key, const std::optional<LoanRecord>& loan);

 private:
  Money from_evaluation(std::string_view customer_key);
  Money from_loan(const LoanRecord& loan);
  Money from_product(const LoanRecord& loan);
  Money from_own_profiles(std::string_view customer_key);
  Money sum_of_entries(const CustomerProfileRecord& first);

  InstitutionSwitchRecord switches_;
  bool sums_entries_;
  Table<CustomerEvaluationRecord> evaluations_;
  Lookup<LoanProfileRecord> loan_profiles_;
  CachedLookup<LoanProductRecord> products_;
  Table<CustomerProfileRecord> entries_;
  Table<CustomerProfileRecord> profiles_;
};

// The two tables that a monitor closes at every end of its run. All others stay open.
void close_reference_tables(const Context& context, const OwnProfiles& own);

}  // namespace vermalia
