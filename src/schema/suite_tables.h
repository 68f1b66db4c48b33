// The table programs of the suite's other modules, as far as this module calls them.
// Their files are not in the dictionary, so they have no tag.
#pragma once

#include "schema/table_interface.h"

namespace vermalia {

// A table that is read by key 0 alone.
constexpr TableInterface keyed_table(std::string_view name, size_t record_length,
                                     uint16_t key_length, KeyBufferSizes key_buffers = {}) {
  return {name, {{}, record_length, {primary_key(key_length)}}, key_buffers};
}

// Customers.

inline constexpr TableInterface kCustomers{
    .name = "OKTUA01",
    .file = {{},
             894,
             {primary_key(12), alternate_key(4, {{392, 24}}), alternate_key(5, {{416, 24}})}},
    .key_buffers = {15, 30, 92, 52, 52, 132, 22, 22, 22, 22, 11, 49},
    .key_places = {key_in_record(4, 392), key_in_record(5, 416)}};
inline constexpr TableInterface kCountries{
    .name = "OKTUA15",
    .file = {{}, 65, {primary_key(8), alternate_key(1, {{0, 4}, {8, 30}})}},
    .key_buffers = {34}};
inline constexpr auto kEconomicActivities = keyed_table("OKTUA07", 113, 11, {84});
inline constexpr auto kCustomerTypes = keyed_table("OKTUA12", 468, 9, {34});
inline constexpr auto kCustomerClassifications = keyed_table("Oktua13", 123, 8, {84});
inline constexpr auto kLocations = keyed_table("OKTUA18", 130, 24, {34, 54, 54, 54});
inline constexpr auto kCustomerPersonalData = keyed_table("OKTUA42", 859, 12, {41, 14});
inline constexpr auto kLocationExtensions = keyed_table("OKTUA90", 76, 24);
inline constexpr auto kCustomerRegistryData = keyed_table("OKTUA112", 68, 12, {39});
inline constexpr auto kCustomerDates = keyed_table("OKTUA120", 50, 12);
inline constexpr auto kCustomerEvaluations = keyed_table("OKTUA147", 1044, 20);
inline constexpr auto kCustomerMarks = keyed_table("Oktua171", 116, 12);

// Loans.

inline constexpr TableInterface kLoans{
    .name = "OPSAA38",
    .file = {{},
             358,
             {primary_key(30), alternate_key(7, {{0, 4}, {12, 2}, {30, 3}, {4, 8}, {14, 16}}),
              alternate_key(8, {{0, 14}, {30, 3}, {14, 16}})}},
    .key_buffers = {33, 30, 30, 41, 33, 33, 47, 38, 38, 15, 19, 22, 30, 38, 36, 38, 40, 22},
    .key_places = {key_in_buffer(7, 5), key_in_buffer(8, 6)}};
inline constexpr TableInterface kLoanMovements{
    .name = "OPSAA58",
    .file = {{},
             267,
             {primary_key_with_duplicates(83),
              alternate_key(7, {{0, 4}, {28, 8}, {4, 24}, {36, 6}})}},
    .key_buffers = {56, 56, 83, 38, 88, 42, 83, 56},
    .key_places = {key_in_buffer(7, 6)}};
inline constexpr auto kChargeTypes = keyed_table("OPSAA01", 771, 8, {29});
inline constexpr auto kLoanApplications =
    keyed_table("OPSAA21", 607, 28, {36, 36, 36, 36, 36, 38, 28, 46, 30, 28});
inline constexpr auto kLoanCharges = keyed_table("OPSAA42", 71, 33, {33, 33});
inline constexpr auto kLoanProfiles = keyed_table("OPSAA420", 1064, 28, {36});
inline constexpr auto kLoanProducts = keyed_table("OPSAA488", 1443, 10);
inline constexpr auto kListedPersons = keyed_table("Opsaa563", 610, 24, {124, 134});

// Savings.

inline constexpr TableInterface kSavingsAccounts{
    .name = "OBINA02",
    .file = {{}, 440, {primary_key(21), alternate_key(5, {{0, 4}, {102, 20}})}},
    .key_buffers = {29, 12, 44, 24, 22, 21, 27, 25},
    .key_places = {key_in_buffer(5, 4)}};
inline constexpr TableInterface kAlternateSavingsAccounts{
    .name = "OBINA110",
    .file = kSavingsAccounts.file,
    .key_buffers = {29, 12, 44, 24, 22, 21, 27},
    .key_places = kSavingsAccounts.key_places};
inline constexpr TableInterface kSavingsMovements{
    .name = "OBINA04",
    .file = {{}, 171, {primary_key(42), alternate_key(4, {{0, 4}, {21, 8}, {4, 17}, {29, 13}})}},
    .key_buffers = {48, 42, 42},
    .key_places = {key_in_buffer(4, 3)}};
inline constexpr auto kCoHolders = keyed_table("OBINA27", 466, 21);
inline constexpr auto kDocumentTypeScratch = keyed_table("OBINA59", 53, 6);

// Members' contributions.

inline constexpr auto kContributions = keyed_table("OWAZA02", 76, 15);
inline constexpr auto kAlternateContributions = keyed_table("OWAZA13", 76, 15);
inline constexpr TableInterface kContributionMovements{
    .name = "OWAZA03",
    .file = {{}, 140, {primary_key(48), alternate_key(1, {{0, 4}, {15, 8}, {4, 11}, {23, 25}})}},
    .key_buffers = {48}};

// Operations, foreign exchange and remittances.

inline constexpr auto kOperationTypes = keyed_table("OGATA01", 122, 9, {29, 29});
inline constexpr TableInterface kOperationMovements{
    .name = "OGATA07",
    .file = {{}, 184, {primary_key_with_duplicates(32), alternate_key(1, {{0, 4}, {24, 8}})}},
    .key_buffers = {71, 29, 52}};
inline constexpr auto kExchangeMovements = keyed_table("OZEFA02", 149, 21, {41, 21});
inline constexpr TableInterface kRemittanceMovements{
    .name = "OJINA07",
    .file = {{}, 982, {primary_key(27), alternate_key(8, {{0, 4}, {769, 8}, {4, 23}})}},
    .key_buffers = {98, 98, 18, 34, 35, 37, 41, 35}};
inline constexpr auto kExchangeRates = keyed_table("FYEDA16", 41, 15);

// The system module.

inline constexpr auto kInstitutions = keyed_table("SDAXA03", 158, 4);
inline constexpr auto kOffices = keyed_table("SDAXA05", 504, 7, {29});
inline constexpr auto kOfficePrinters = keyed_table("SDAXA54", 151, 8, {80});
inline constexpr auto kUserPrinters = keyed_table("SDAXA118", 155, 12, {80});
inline constexpr auto kOfficeFormPrinters = keyed_table("Sdaxa148", 151, 8, {80});
inline constexpr auto kUserFormPrinters = keyed_table("Sdaxa149", 155, 12, {80});
inline constexpr auto kMailSettings = keyed_table("SDAXA62", 192, 12);

}  // namespace vermalia
