#include "several_users/branch_office.h"
#include "support/child_processes.h"
#include "tables/case_records.h"
#include "tables/person_register_record.h"

namespace vermalia::testing {
namespace {

constexpr int kRounds = 2;  // of every kind of deposit
constexpr int kOfficer = kDesks;

int changes_logged(Workstation& auditor, std::string_view table, std::string_view kind) {
  return static_cast<int>(
      std::ranges::count_if(auditor.integration_log(), [&](const IntegraLogRecord& entry) {
        return holds(entry[IntegraLogRecord::table_tag], table) &&
               entry[IntegraLogRecord::change_kind] == kind;
      }));
}

// Neither the registration file, nor the person register, nor a case table exists at the start.
TEST(SeveralUsers, RegisterAndTransferAtOnceWhileAScanRuns) {
  BranchOffice office;
  expect_each_succeeds(kDesks + 1, [&](int desk) {
    const auto user = office.sign_on(desk);
    if (desk == kOfficer) {
      scan_period(user->context(), Date(20260301), Date(20260331));
    } else {
      for (int step = 0; step < kRounds * Deposit::kKinds; ++step)
        office.serve(*user, {desk, step});
    }
    return !user->context().error_flagged();
  });
  office.expect_all_accounted_for();
  EXPECT_THAT(office.installation.work_files(), IsEmpty());

  // Three kinds of deposit write three participants each. Three persons are known at every desk.
  const auto auditor = office.sign_on(kOfficer);
  constexpr int kPersons = 3 + kDesks;
  constexpr int kPersonsWritten = kDesks * kRounds * 3 * 3;
  EXPECT_EQ(auditor->records_of<PersonRegisterRecord>(kPersonRegister).size(), kPersons);
  EXPECT_EQ(changes_logged(*auditor, "OVRMA66", "00"), kPersons);
  EXPECT_EQ(changes_logged(*auditor, "OVRMA66", "01"), kPersonsWritten - kPersons);

  // A quarter of the twelve customers is unusual, with eight movements each.
  EXPECT_EQ(auditor->records_of<CaseRecord>(kCases).size(), 24);
  EXPECT_EQ(changes_logged(*auditor, "OVRMA54", "00"), 24);
}

}  // namespace
}  // namespace vermalia::testing
