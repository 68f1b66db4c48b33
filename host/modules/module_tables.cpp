#include "host/modules/module_tables.h"

#include "host/modules/module_table.h"
#include "schema/suite_tables.h"

namespace qort {
namespace {

constexpr ModuleDeclaration kDeclarations[] = {
    // Customers. The evaluations of one customer share the institution and the customer code.
    {.table = kCustomerEvaluations, .ceiling_length = 12},
    {kCustomers},
    {kCountries},
    {kEconomicActivities},
    {kCustomerTypes},
    {kCustomerClassifications},
    {kLocations},
    {kCustomerPersonalData},
    {kLocationExtensions},
    {kCustomerRegistryData},
    {kCustomerDates},
    {kCustomerMarks},
    // Loans. Key 7 of the movements holds the first 42 bytes of key 0; the other 41 break its ties.
    {.table = kLoanMovements, .tie_break = {7, {42, 41}}},
    {kLoans},
    {kChargeTypes},
    {kLoanApplications},
    {kLoanCharges},
    {kLoanProfiles},
    {kLoanProducts},
    {kListedPersons},
    // Savings.
    {.table = kDocumentTypeScratch, .is_scratch = true},
    {kSavingsAccounts},
    {kAlternateSavingsAccounts},
    {kSavingsMovements},
    {kCoHolders},
    // Members' contributions.
    {kContributions},
    {kAlternateContributions},
    {kContributionMovements},
    // Operations, foreign exchange and remittances.
    {kOperationTypes},
    {kOperationMovements},
    {kExchangeMovements},
    {kRemittanceMovements},
    {kExchangeRates},
    // The system module.
    {kInstitutions},
    {kOffices},
    {kOfficePrinters},
    {kUserPrinters},
    {kOfficeFormPrinters},
    {kUserFormPrinters},
    {kMailSettings}};

}  // namespace

Programs module_table_programs(RecordManager& manager, Logs& logs) {
  Programs programs;
  for (const ModuleDeclaration& declaration : kDeclarations) {
    const auto table = std::make_shared<ModuleTable>(manager, logs, declaration);
    programs.push_back(
        {std::string(declaration.table.name), parameter_sizes(declaration.table),
         [table](Arguments arguments) { return table->run(TableArguments(arguments)); }});
  }
  return programs;
}

}  // namespace qort
