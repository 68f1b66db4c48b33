/*
 * Sets up an installation with customers and a joint account, takes deposits through entry and
 * transfer, and compares what was stored and logged with how far each deposit got. The progress of
 * a deposit is noted in memory shared with child processes, so the parent still knows it after a
 * teller was killed. Entry notes one stage before its work and one after it, and the transfer
 * notes the last stage only once the program has returned. The final check groups registrations by
 * amount, since the amount alone gives desk and step, and asks of each group whether its stage
 * allows it.
 */
#include "several_users/branch_office.h"

#include <map>
#include <set>
#include <sstream>

#include "support/child_processes.h"

namespace vermalia::testing {
namespace {

using R = RegistrationRecord;
using Kind = Deposit::Kind;

// The customers by their numbers. Each desk's own follow the joint account's two holders.
constexpr int kHolder = 3;
constexpr int kCoHolder = 4;
// Customers 1 to 4 are shared, and 5 to 12 belong to desks 0 to 7, which makes twelve.
constexpr int kCustomerCount = kCoHolder + kDesks;

// Desk 0 is user 101 and desk 7 is user 108. The officer's desk, numbered kDesks, becomes 109, so
// no teller shares that id.
int user_of(int desk) { return 101 + desk; }

SavingsAccountRecord joint_account() { return joint_account_of(customer(kHolder), 2); }

// Leaves the stage alone, so that a successor can call it too without marking the deposit as done.
void call_transfer(Workstation& teller, Deposit deposit) {
  const char* const program = deposit.kind() == Kind::reduced ? "OVRMR03RA" : "OVRMR03R";
  EXPECT_EQ(teller.call(program, deposit_into(deposit.account(), deposit.step)), 0);
}

// The file creator reports it when another user was first to make a file, and the work goes on.
Texts failures_reported(const Installation& installation) {
  Texts failures;
  std::istringstream log(contents_of(installation.root() / "logs" / "errors.log"));
  for (std::string line; std::getline(log, line);) {
    if (!line.ends_with("operation 14 status 59")) failures.push_back(line);
  }
  return failures;
}

// What the registration file and the log hold of one deposit.
struct Traces {
  // stored and logged leave the co-holder's registrations out. Those are counted in for_co_holder
  // alone, by their log entries.
  int stored = 0;
  int logged = 0;
  int for_co_holder = 0;
};

// A multiset, so that an image logged twice is still seen twice.
std::multiset<std::string> logged_registrations(Workstation& auditor) {
  std::multiset<std::string> images;
  for (const IntegraLogRecord& entry : auditor.integration_log()) {
    if (!holds(entry[IntegraLogRecord::table_tag], "OVRMA01")) continue;
    const R& image = overlay<R>(entry[IntegraLogRecord::record_image]);
    // Whole division drops the step: desk 3 at step 17 pays 317 units more than desk 0 at step 0,
    // and 31700 / 100 / 100 is 3.
    const int64_t desk = (image[R::local_amount] - Deposit().amount()).cents() / 100 / kMostSteps;
    EXPECT_EQ(entry[IntegraLogRecord::user_id], user_of(static_cast<int>(desk)));
    EXPECT_EQ(entry[IntegraLogRecord::change_kind], "00");
    images.emplace(image.text());
  }
  return images;
}

// By the amount in cents. A co-holder's registration counts only with its log entry.
std::map<int64_t, Traces> traces_in(Workstation& auditor) {
  std::multiset<std::string> log = logged_registrations(auditor);
  const IdentityDocument co_holder = customer(kCoHolder)[CustomerRecord::first_document];
  std::map<int64_t, Traces> all;
  for (const R& registration : auditor.records_of<R>(kRegistrations)) {
    // Erasing by value removes all equal images at once and returns their number, so a double
    // entry shows as 2. Whatever is left after the loop belongs to no registration.
    const int entries = static_cast<int>(log.erase(std::string(registration.text())));
    EXPECT_LE(entries, 1) << "a registration is logged twice";
    Traces& traces = all[registration[R::local_amount].cents()];
    if (registration.document(Role::beneficiary) == co_holder) {
      traces.for_co_holder += entries;
    } else {
      ++traces.stored;
      traces.logged += entries;
    }
  }
  EXPECT_EQ(log.size(), 0) << "entries are logged for no registration";
  return all;
}

// A transfer that is cut off between the insert and the deletion of the sources leaves a duplicate,
// whose first copy may lack its log entry. One that is cut off after it skips the co-holder.
bool fits(const Traces& traces, Stage stage, int co_holders) {
  const auto [stored, logged, for_co_holder] = traces;
  switch (stage) {
    case Stage::not_begun:
      // The log needs no test here, because traces_in raises logged only together with stored.
      return stored == 0 && for_co_holder == 0;
    case Stage::entering:
      // The teller may have ended before or after the deposit was written. If it was written, the
      // successor's transfer has stored and logged it in full.
      return stored <= 1 && logged == stored && for_co_holder <= co_holders;
    case Stage::transferring:
      // At least one logged copy must exist, so stored is 1 or 2 here, never 0.
      return stored <= 2 && logged >= 1 && for_co_holder <= co_holders;
    case Stage::done:
      return stored == 1 && logged == 1 && for_co_holder == co_holders;
  }
  return false;
}

}  // namespace

Participants Deposit::participants() const {
  // Desk 0 takes customer 5 and desk 7 customer 12, so no two desks share a customer in this kind.
  if (kind() == Kind::among_own_customers) return {customer(kCoHolder + 1 + desk)};
  return {customer(1), customer(2), customer(kHolder)};
}

SavingsAccountRecord Deposit::account() const {
  return kind() == Kind::joint_account ? joint_account() : account_of(participants().beneficiary);
}

// The shared stages must exist before the first child starts, or parent and child would not see
// the same ones. The workstation that fills the tables is local and is gone when the constructor
// returns.
BranchOffice::BranchOffice() : stages_(shared_with_children<Stages>()) {
  Workstation user(installation);
  generate(user.context(), {.customers = kCustomerCount,
                            .movements = 8 * kCustomerCount,
                            .months = 1,
                            .unusual_share = 0.25});
  store(user.context(), joint_account(), co_holders_of(joint_account(), {customer(kCoHolder)}));
}

std::unique_ptr<Workstation> BranchOffice::sign_on(int desk, Workstation::Setup setup) {
  auto user = std::make_unique<Workstation>(installation, setup);
  user->common().set(CommonArea::user_id, user_of(desk));
  user->common().set(CommonArea::station_id, user_of(desk));
  return user;
}

void BranchOffice::enter(Workstation& teller, Deposit deposit) {
  const Context context = teller.context();
  // Minutes and seconds have two digits each, so the step is split: step 75 gives 11'011'500,
  // which is 11:01:15.00. Adding 75 * 100 would give a second 75.
  installation.now.time = Time(11'000'000 + deposit.step / 60 * 10'000 + deposit.step % 60 * 100);
  TellerOperation operation =
      cash_deposit(deposit.participants(), context.working_date(), deposit.amount(), deposit.step);
  operation.account = written_number_of(deposit.account());
  operation.registration.set(R::account_number, operation.account.text());

  // Noted before anything is written, so that no trace can exist of a deposit that counts as not
  // begun.
  reach(deposit, Stage::entering);
  if (deposit.kind() == Kind::reduced) {
    operation.program = "OVRMR02A";
    EXPECT_EQ(operation.evaluate(context), "00");
  } else {
    EXPECT_EQ(operation.evaluate(context), "01");
    operation.print_and_store(context);
  }
  // The copy that names the co-holder is written before the stage moves on, so a joint deposit in
  // transferring has it.
  if (deposit.kind() == Kind::joint_account) {
    write_account_copy(context, deposit.account(), {printed(operation.registration)});
  }
  reach(deposit, Stage::transferring);
}

void BranchOffice::transfer(Workstation& teller, Deposit deposit) {
  call_transfer(teller, deposit);
  // A kill between the return of the program and this line leaves a finished deposit in
  // transferring, which fits() accepts.
  reach(deposit, Stage::done);
}

void BranchOffice::serve(Workstation& teller, Deposit deposit) {
  enter(teller, deposit);
  transfer(teller, deposit);
}

void BranchOffice::take_over(Workstation& successor, int desk) const {
  // Searches back from step 99 and stops at the latest deposit begun. One that is already done is
  // transferred again, which must add nothing. If none was begun, nothing is called.
  for (Deposit last{desk, kMostSteps - 1}; last.step >= 0; --last.step) {
    if (stage_of(last) != Stage::not_begun) return call_transfer(successor, last);
  }
}

void BranchOffice::expect_all_accounted_for() {
  EXPECT_THAT(failures_reported(installation), IsEmpty());
  std::map<int64_t, Traces> all = traces_in(*sign_on(kDesks));
  for (int desk = 0; desk < kDesks; ++desk) {
    EXPECT_EQ(sign_on(desk)->records_of<R>(kStationRegistrations).size(), 0) << "desk " << desk;
    for (Deposit deposit{desk, 0}; deposit.step < kMostSteps; ++deposit.step) {
      // Indexing makes an empty entry for an amount that was never registered, so deposits not
      // begun are compared with zeros. Each amount is then erased, and only unexpected ones remain
      // for the last check.
      const Traces traces = all[deposit.amount().cents()];
      all.erase(deposit.amount().cents());
      EXPECT_TRUE(fits(traces, stage_of(deposit), deposit.kind() == Kind::joint_account ? 1 : 0))
          << "desk " << desk << ", step " << deposit.step << ", stage "
          << static_cast<int>(stage_of(deposit)) << ": stored " << traces.stored << ", logged "
          << traces.logged << ", for the co-holder " << traces.for_co_holder;
    }
  }
  EXPECT_EQ(all.size(), 0) << "amounts are registered that nobody paid in";
}

}  // namespace vermalia::testing
