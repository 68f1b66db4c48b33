// The catalog tables that the module's own processes use.
#pragma once

#include "frame/table_program.h"
#include "schema/files.h"

namespace vermalia {

// The usual catalog table: six arguments, and a file that a close with "9999" deletes.
constexpr TableProgram deletable_table(const FileLayout& file, std::string_view usage_tag) {
  return {.name = file.tag, .file = file, .usage_tag = usage_tag, .on_close = OnClose::delete_file};
}

// A table that goes by its mixed-case name in its usage records, its reports and towards the file
// creator. Its entry and the search for its file go by the upper-case tag.
constexpr TableProgram under_own_name(const FileLayout& file, std::string_view own_name) {
  return {.name = file.tag, .file = file, .usage_tag = own_name, .own_name = own_name};
}

// A 7-character code with a description of 80, which is also its key 1.
constexpr TableProgram described_codes(const FileLayout& file, std::string_view own_name) {
  TableProgram table = under_own_name(file, own_name);
  table.key_buffers = {84};
  table.cleaned = {file.keys[1].segments[1]};
  return table;
}

// The header of an alert or a case, with the key buffers of its keys 1 to 3.
constexpr TableProgram header_table(const FileLayout& file, std::string_view usage_tag) {
  TableProgram table = deletable_table(file, usage_tag);
  table.key_buffers = {47, 21, 55};
  return table;
}

// Registration.

inline constexpr auto kFundsOrigins = described_codes(kFundsOriginFile, "Ovrma60");
inline constexpr auto kPersonTypes = described_codes(kPersonTypeFile, "Ovrma61");
inline constexpr TableProgram kPersonRegister{.name = "OVRMA66",
                                              .file = kPersonRegisterFile,
                                              .usage_tag = "Ovrma66",
                                              .own_name = "Ovrma66",
                                              .name_for_failed_operations = "OVRMA66",
                                              .kind = TableKind::on_server};

// Loan-movement monitoring.

inline constexpr auto kLoanParameters = deletable_table(kLoanParameterFile, "Ovrma18");
inline constexpr auto kProfileEntries = deletable_table(kProfileEntryFile, "OVRMA36");
inline constexpr auto kAlertSequences = deletable_table(kAlertSequenceFile, "Ovrma19");
inline constexpr auto kAlertHeaders = header_table(kAlertHeaderFile, "Ovrma20");
inline constexpr auto kAlerts = deletable_table(kAlertFile, "Ovrma21");
inline constexpr auto kAlertNotices = deletable_table(kAlertNoticeFile, "Ovrma22");
inline constexpr auto kAlertDetails = deletable_table(kAlertDetailFile, "Ovrma24");

// Periodic scan.

inline constexpr auto kScanParameters = deletable_table(kScanParameterFile, "OVRMA42");
inline constexpr auto kCaseDetails = deletable_table(kCaseDetailFile, "OVRMA44");
inline constexpr auto kCaseSequences = deletable_table(kCaseSequenceFile, "OVRMA45");
inline constexpr auto kCaseAlerts = deletable_table(kCaseAlertFile, "OVRMA47");
inline constexpr auto kCases = header_table(kCaseFile, "OVRMA54");
inline constexpr TableProgram kCaseNotices{.name = "OVRMA56",
                                           .file = kCaseNoticeFile,
                                           .usage_tag = "Ovrma56",
                                           .own_name = "Ovrma56",
                                           .on_close = OnClose::delete_file};

// What both monitors judge customers by. Each file has two table programs.

inline constexpr auto kCustomerProfiles = deletable_table(kCustomerProfileFile, "OVRMA41");
inline constexpr TableProgram kExclusions{
    .name = "OVRMA31",
    .file = kExclusionFile,
    .usage_tag = "Ovrma31",
    .key_places = {key_in_record(1, kExclusionFile.keys[1].segments[0].offset)},
    .on_close = OnClose::delete_file};
inline constexpr auto kInstitutionSwitches = deletable_table(kInstitutionSwitchFile, "Ovrma32");
inline constexpr auto kSecondCustomerProfiles = under_second_name("OVRMA17", kCustomerProfiles);
inline constexpr auto kSecondExclusions = under_second_name("OVRMA49", kExclusions);
inline constexpr auto kSecondInstitutionSwitches =
    under_second_name("OVRMA50", kInstitutionSwitches);

// Risk scoring, and the relevant-operations exports.

inline constexpr auto kScoringParameters = deletable_table(kScoringParameterFile, "Ovrma27");
inline constexpr auto kCustomerScores = deletable_table(kCustomerScoreFile, "Ovrma29");
inline constexpr TableProgram kRelevantThresholds{
    .name = "OVRMA16", .file = kRelevantThresholdFile, .usage_tag = "Ovrma16"};

inline constexpr std::array kCatalogTables{&kFundsOrigins,
                                           &kPersonTypes,
                                           &kPersonRegister,
                                           &kLoanParameters,
                                           &kProfileEntries,
                                           &kAlertSequences,
                                           &kAlertHeaders,
                                           &kAlerts,
                                           &kAlertNotices,
                                           &kAlertDetails,
                                           &kScanParameters,
                                           &kCaseDetails,
                                           &kCaseSequences,
                                           &kCaseAlerts,
                                           &kCases,
                                           &kCaseNotices,
                                           &kCustomerProfiles,
                                           &kExclusions,
                                           &kInstitutionSwitches,
                                           &kSecondCustomerProfiles,
                                           &kSecondExclusions,
                                           &kSecondInstitutionSwitches,
                                           &kScoringParameters,
                                           &kCustomerScores,
                                           &kRelevantThresholds};

}  // namespace vermalia
