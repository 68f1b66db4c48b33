/*
 * Kills teller processes with SIGKILL, either by a timer at a random moment or on the way into a
 * chosen write, and lets successors go on with the desk's work. The parent tells a kill from a
 * normal end by the child's wait status, and reads from the shared stages which deposits were
 * begun. Both tests end with the branch office's count of everything stored and logged.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <random>

#include "several_users/branch_office.h"
#include "support/child_processes.h"

namespace vermalia::testing {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;

// A child that ends by itself, for instance after a failed check, does not count as killed.
bool was_killed(int outcome) { return WIFSIGNALED(outcome) && WTERMSIG(outcome) == SIGKILL; }

// The kernel's timer strikes wherever the process then is: in a commit, or holding a lock.
void be_killed_in(nanoseconds delay) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGKILL;
  timer_t timer{};
  const int64_t wait = delay.count() + 1;  // zero would stop the timer
  // The nanoseconds must stay below one billion, so whole seconds are split off: 1'500'000'000
  // becomes 1 and 500'000'000.
  const itimerspec when{.it_value = {wait / std::nano::den, wait % std::nano::den}};
  if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 ||
      timer_settime(timer, 0, &when, nullptr) != 0) {
    throw std::runtime_error("no timer");
  }
}

// The first deposit is served in peace, and shows how long one takes on this machine just now.
bool serve_until_killed(BranchOffice& office, Deposit deposit) {
  const auto teller = office.sign_on(deposit.desk);
  office.take_over(*teller, deposit.desk);
  const auto start = steady_clock::now();
  office.serve(*teller, deposit);
  const nanoseconds one_deposit = steady_clock::now() - start;
  // Ends the child before a timer is set, so the parent sees an ordinary exit instead of the kill
  // it expects and fails as well.
  if (::testing::Test::HasFailure()) return false;

  std::random_device random;
  be_killed_in(nanoseconds(std::uniform_int_distribution<int64_t>(0, one_deposit.count())(random)));
  // One deposit of every kind follows, so the kill can fall into any of them, whichever kind came
  // first.
  for (int served = 0; served < Deposit::kKinds; ++served) {
    ++deposit.step;
    office.serve(*teller, deposit);
  }
  // If the deposits finish before the timer fires, the process waits here, so that it ends by the
  // signal all the same.
  for (;;) pause();
}

// Each successor takes over while the other desks are at work.
TEST(KilledTellers, LoseNothingAtRandomMoments) {
  constexpr int kTellersPerDesk = 2;
  BranchOffice office;
  expect_each_succeeds(kDesks, [&](int desk) {
    // Desks start with different kinds: desks 0 and 4 with the first, desks 3 and 7 with the last.
    // The child advances only its own copy of the deposit, so the parent finds the next free step
    // from the stages.
    Deposit next{desk, desk % Deposit::kKinds};
    for (int teller = 0; teller < kTellersPerDesk; ++teller) {
      EXPECT_TRUE(
          was_killed(outcome_of(start_child([&] { return serve_until_killed(office, next); }))));
      while (office.stage_of(next) != Stage::not_begun) ++next.step;
    }
    // The last killed teller has no successor in the loop, so its deposit is finished here.
    office.take_over(*office.sign_on(desk), desk);
    return true;
  });
  office.expect_all_accounted_for();
}

bool transfer_until_write(BranchOffice& office, Deposit deposit, int fatal_write) {
  const auto teller = office.sign_on(deposit.desk, Workstation::Setup::test);
  office.take_over(*teller, deposit.desk);
  office.enter(*teller, deposit);
  if (::testing::Test::HasFailure()) return false;
  // Set only after the entry, so that the count covers the writes of this transfer and not those
  // of take_over or enter.
  teller->watch().intercept("_BTRV", [&](Arguments arguments) {
    const Operation operation = RecordManagerView{arguments}.operation();
    const bool writes = operation == Operation::insert || operation == Operation::update ||
                        operation == Operation::erase;
    // Reads do not lower the count. With fatal_write 3, two writes pass and the process dies on
    // the way into the third.
    if (writes && --fatal_write == 0) raise(SIGKILL);
    return false;
  });
  office.transfer(*teller, deposit);
  return true;
}

// Chance may miss a narrow gap between two writes; this misses none.
TEST(KilledTellers, LoseNothingBeforeAnyWriteOfATransfer) {
  using enum Deposit::Kind;
  BranchOffice office;
  for (const Deposit::Kind kind : {full, joint_account, reduced}) {
    // Each kind gets a desk of its own, and steps of four keep the kind: the joint account uses
    // desk 1 with steps 1, 5, 9 and so on.
    Deposit deposit{.desk = static_cast<int>(kind), .step = static_cast<int>(kind)};
    int write = 1;
    for (;; ++write, deposit.step += Deposit::kKinds) {
      ASSERT_LT(deposit.step, kMostSteps);
      const int outcome =
          outcome_of(start_child([&] { return transfer_until_write(office, deposit, write); }));
      // The transfer ended before its count ran out, so there is no further write to die at. Every
      // earlier one has had its turn.
      if (outcome == 0) break;
      ASSERT_TRUE(was_killed(outcome));
    }
    EXPECT_GT(write, 3) << "there are at least the insert, its log entry and the deletion";
  }
  office.expect_all_accounted_for();
}

}  // namespace
}  // namespace vermalia::testing
