/*
 * Builds the list of programs that the run unit searches by name. The table programs come first,
 * made from three tables of descriptions, then the file creator, the processes and the reports.
 * The list is built on the first request and kept for the life of the process, so each later
 * attach gets a view of the same entries.
 */
#include "boundary/library_programs.h"

#include "exports/export_programs.h"
#include "frame/core_tables.h"
#include "frame/file_creator.h"
#include "monitoring/loans/loan_monitoring.h"
#include "monitoring/scan/periodic_scan.h"
#include "monitoring/scoring/scoring_program.h"
#include "registration/teller/cash_screen_programs.h"
#include "registration/transfer/transfer.h"
#include "reports/capture_export.h"
#include "reports/cash_register.h"
#include "tables/catalog_tables.h"
#include "tables/screen_tables.h"

namespace vermalia {
namespace {

// A program that is not pushed here cannot be found by name, even if its C function exists: the
// call then ends in VERMALIA_UNKNOWN_PROGRAM.
std::vector<ProgramEntry> list_programs() {
  std::vector<ProgramEntry> programs;
  for (const TableProgram* table : kCoreTables) programs.push_back(table_entry(*table));
  for (const TableProgram* table : kCatalogTables) programs.push_back(table_entry(*table));
  // This array holds the tables themselves, while the two before it hold pointers, hence no
  // dereference here.
  for (const TableProgram& table : kScreenTables) programs.push_back(table_entry(table));
  programs.push_back(file_creator_program());

  // Registration of cash transactions.
  programs.push_back(teller::full_registration_program());
  programs.push_back(teller::reduced_registration_program());
  programs.push_back(teller::given_registration_program());
  programs.push_back(teller::person_completion_program());

  // Transfer of registrations.
  programs.push_back(transfer::transfer_program(transfer::kFullTransfer));
  programs.push_back(transfer::transfer_program(transfer::kReducedTransfer));

  // Loan-movement monitoring.
  programs.push_back(loans::loan_monitoring_program());

  // Periodic scan.
  programs.push_back(scan::periodic_scan_program());

  // Customer risk scoring.
  programs.push_back(scoring::scoring_program(scoring::kOlderScoring));
  programs.push_back(scoring::scoring_program(scoring::kInstitutionScoring));
  programs.push_back(scoring::scoring_program(scoring::kCustomerScoring));

  // Report files for the authority.
  programs.push_back(exports::indexed_relevant_operations_program());
  programs.push_back(exports::relevant_operations_program());
  programs.push_back(exports::unusual_operation_program());
  programs.push_back(exports::suspicious_case_program());
  programs.push_back(exports::coded_suspicious_case_program());

  // Cash-operations register and capture-system files.
  programs.push_back(reports::cash_register_program());
  programs.push_back(reports::cash_register_alias());
  programs.push_back(reports::full_capture_export_program());
  programs.push_back(reports::selective_capture_export_program());

  return programs;
}

}  // namespace

// Never destroyed: a caller may attach or detach the library from an exit handler or a static
// destructor.
std::span<const ProgramEntry> library_programs() {
  // A static local is initialized once, even if several threads arrive together. Only the
  // reference is static, so no destructor of the vector runs at exit.
  static const std::vector<ProgramEntry>& programs =
      *new std::vector<ProgramEntry>(list_programs());
  // The span points into the vector, which nothing changes after it is built.
  return programs;
}

}  // namespace vermalia
