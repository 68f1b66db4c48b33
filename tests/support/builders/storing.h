// Putting records into their tables. Each table is closed afterwards, so that a process finds it as
// it would in a new run.
#pragma once

#include <stdexcept>
#include <string>

#include "frame/core_tables.h"
#include "frame/table.h"
#include "schema/suite_tables.h"
#include "suite/contribution_records.h"
#include "suite/customer_catalogues.h"
#include "suite/customer_records.h"
#include "suite/loan_movement_record.h"
#include "suite/loan_records.h"
#include "suite/operation_records.h"
#include "suite/savings_records.h"
#include "suite/system_records.h"
#include "tables/catalog_tables.h"
#include "tables/code_records.h"
#include "tables/parameter_records.h"
#include "tables/profile_records.h"
#include "tables/scoring_parameter_record.h"
#include "tables/threshold_record.h"

namespace vermalia::builders {

// The table that a record goes to unless another is named.
constexpr TableInterface table_of(const CustomerRecord&) { return kCustomers; }
// The argument only selects the overload by its type; its contents are not read. A record type
// needs an overload here before `store` or `replace` accepts it. Keep new overloads above the
// templates below, whose ordinary name lookup sees only what is declared before them.
constexpr TableInterface table_of(const CustomerPersonalDataRecord&) {
  return kCustomerPersonalData;
}
constexpr TableInterface table_of(const CustomerRegistryRecord&) { return kCustomerRegistryData; }
constexpr TableInterface table_of(const CustomerDatesRecord&) { return kCustomerDates; }
constexpr TableInterface table_of(const CustomerEvaluationRecord&) { return kCustomerEvaluations; }
constexpr TableInterface table_of(const CustomerMarksRecord&) { return kCustomerMarks; }
constexpr TableInterface table_of(const CustomerTypeRecord&) { return kCustomerTypes; }
constexpr TableInterface table_of(const ClassificationRecord&) { return kCustomerClassifications; }
constexpr TableInterface table_of(const CountryRecord&) { return kCountries; }
constexpr TableInterface table_of(const EconomicActivityRecord&) { return kEconomicActivities; }
constexpr TableInterface table_of(const LocationRecord&) { return kLocations; }
constexpr TableInterface table_of(const LoanRecord&) { return kLoans; }
constexpr TableInterface table_of(const LoanApplicationRecord&) { return kLoanApplications; }
constexpr TableInterface table_of(const LoanProfileRecord&) { return kLoanProfiles; }
constexpr TableInterface table_of(const LoanProductRecord&) { return kLoanProducts; }
constexpr TableInterface table_of(const LoanChargeRecord&) { return kLoanCharges; }
constexpr TableInterface table_of(const ChargeTypeRecord&) { return kChargeTypes; }
constexpr TableInterface table_of(const ListedPersonRecord&) { return kListedPersons; }
constexpr TableInterface table_of(const LoanMovementRecord&) { return kLoanMovements; }
constexpr TableInterface table_of(const SavingsAccountRecord&) { return kSavingsAccounts; }
constexpr TableInterface table_of(const SavingsMovementRecord&) { return kSavingsMovements; }
constexpr TableInterface table_of(const CoHoldersRecord&) { return kCoHolders; }
constexpr TableInterface table_of(const ContributionRecord&) { return kContributions; }
constexpr TableInterface table_of(const ContributionMovementRecord&) {
  return kContributionMovements;
}
constexpr TableInterface table_of(const OperationTypeRecord&) { return kOperationTypes; }
constexpr TableInterface table_of(const OperationMovementRecord&) { return kOperationMovements; }
constexpr TableInterface table_of(const ExchangeMovementRecord&) { return kExchangeMovements; }
constexpr TableInterface table_of(const RemittanceMovementRecord&) { return kRemittanceMovements; }
constexpr TableInterface table_of(const ExchangeRateRecord&) { return kExchangeRates; }
constexpr TableInterface table_of(const InstitutionRecord&) { return kInstitutions; }
constexpr TableInterface table_of(const OfficeRecord&) { return kOffices; }
constexpr TableInterface table_of(const MailSettingsRecord&) { return kMailSettings; }
constexpr TableInterface table_of(const RegistrationRecord&) { return kRegistrations; }
constexpr TableInterface table_of(const Ovrma02Record&) { return kCashThresholds; }
constexpr TableInterface table_of(const Ovrma03Record&) { return kExemptPersons; }
constexpr TableInterface table_of(const LocalityCodeRecord&) { return kLocalityCodes; }
constexpr TableInterface table_of(const Ovrma10Record&) { return kActivityCodes; }
constexpr TableInterface table_of(const Ovrma15Record&) { return kOccupations; }
constexpr TableInterface table_of(const CurrencyRecord&) { return kCurrencies; }
constexpr TableInterface table_of(const Ovrma18ParameterRecord&) { return kLoanParameters; }
constexpr TableInterface table_of(const Ovrma42ParameterRecord&) { return kScanParameters; }
constexpr TableInterface table_of(const Ovrma27Record&) { return kScoringParameters; }
constexpr TableInterface table_of(const InstitutionSwitchRecord&) { return kInstitutionSwitches; }
constexpr TableInterface table_of(const CustomerProfileRecord&) { return kCustomerProfiles; }
constexpr TableInterface table_of(const ExclusionRecord&) { return kExclusions; }
constexpr TableInterface table_of(const ThresholdRecord&) { return kRelevantThresholds; }

// Turns a failed result into an exception, and does nothing on success. The message gives the
// failure's source and the number of its status: a source "X" with status 5 reads "X answered 5".
inline void require(const Result<>& result) {
  if (result) return;
  const Failure& failure = result.error();
  throw std::runtime_error(
      concat(failure.source, " answered ", std::to_string(static_cast<int>(failure.status))));
}

// Keeps one table open for many records.
template <class Layout>
class Filler {
 public:
  // Opens the table at once. Without a named table, an empty `Layout` is made just to pick the
  // overload of `table_of`; with one, no overload is needed.
  explicit Filler(const Context& context, const TableInterface& table = table_of(Layout()))
      : table_(context, table, OpenMode::normal) {}
  // A copy would close the same table a second time when it is destroyed.
  Filler(const Filler&) = delete;
  Filler& operator=(const Filler&) = delete;
  // Also closes the table when `add` has thrown and the exception is on its way to a handler.
  ~Filler() { table_.close(); }

  // Taken by value, so that `insert` gets a record it may change while the caller's stays as it
  // was.
  void add(Layout record) { require(table_.insert(record)); }

 private:
  Table<Layout> table_;
};

// Inserts in the order of the arguments, and the first failure throws before the later ones are
// tried. The fold is one expression, so each temporary `Filler` lives until its end: for a
// customer and a loan, both tables are open once the loan is added, and then the loans are closed
// before the customers. No records means nothing is opened.
template <class... Layouts>
void store(const Context& context, const Layouts&... records) {
  (Filler<Layouts>(context).add(records), ...);
}

// As `store`, but every record goes to the named table, whatever its type. The table is opened
// once for each record; to add many, a single `Filler` opens it only once.
template <class... Layouts>
void store_in(const Context& context, const TableInterface& table, const Layouts&... records) {
  (Filler<Layouts>(context, table).add(records), ...);
}

// Takes out the record with the same key.
template <class Layout>
void erase(const Context& context, Layout record,
           const TableInterface& table = table_of(Layout())) {
  // The stored record has to be found before it can be erased. When `get_equal` fails, `require`
  // throws and nothing is erased. Both calls work on this function's own copy of the record.
  Table<Layout> client(context, table, OpenMode::normal);
  require(client.get_equal(record));
  require(client.erase(record));
  client.close();
}

// Puts the record in the place of the one with the same key.
template <class Layout>
void replace(const Context& context, const Layout& record) {
  // The old record goes first, so that the new one does not meet its own key in the table. There
  // must be one to replace: when `erase` throws, nothing is stored. Both steps use the table that
  // `table_of` gives.
  erase(context, record);
  store(context, record);
}

}  // namespace vermalia::builders
