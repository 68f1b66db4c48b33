#include "support/child_processes.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <thread>
#include <vector>

namespace vermalia::testing {
namespace {

// The process that forked this one, when the tests' own process did not.
pid_t parent = 0;

// The system forgets the signal at a change of credentials, so it is asked for again after each.
// The parent may have ended before it was asked for.
void end_with_parent() {
  if (parent == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(3);
}

}  // namespace

pid_t fork_child() {
  const pid_t self = getpid();
  const pid_t child = fork();
  if (child == 0) {
    parent = self;
    end_with_parent();
  }
  return child;
}

// A child is told apart from its parent by its own failures: it inherits those of the test so far.
pid_t start_child(const std::function<bool()>& work) {
  const auto failures = [] {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  };
  const int before = failures();
  const pid_t child = fork_child();
  if (child != 0) return child;
  try {
    _exit(work() && failures() == before ? 0 : 1);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "the child stopped on: %s\n", error.what());
    _exit(2);
  } catch (...) {
    _exit(2);
  }
}

int outcome_of(pid_t child) {
  int outcome = -1;
  waitpid(child, &outcome, 0);
  return outcome;
}

pid_t start_as(const SystemUser& user, const std::function<bool()>& work) {
  return start_child([&] { return become(user.id, user.id, user.groups) && work(); });
}

bool become(uid_t real, uid_t effective, const std::vector<gid_t>& groups) {
  const bool became = setgroups(groups.size(), groups.data()) == 0 &&
                      setresgid(real, effective, effective) == 0 &&
                      setresuid(real, effective, effective) == 0;
  end_with_parent();
  return became;
}

bool wait_for(const std::atomic<bool>& flag) {
  for (int nap = 0; nap < 10'000 && !flag.load(); ++nap) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return flag.load();
}

void expect_all_succeed(int count, const std::function<bool()>& work) {
  expect_each_succeeds(count, [&](int /*number*/) { return work(); });
}

void expect_each_succeeds(int count, const std::function<bool(int)>& work) {
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  children.reserve(count);
  for (int number = 0; number < count; ++number) {
    children.push_back(start_child([&] {
      ::close(gate[1]);
      char byte = 0;
      return read(gate[0], &byte, 1) == 0 && work(number);
    }));
  }
  for (const int end : gate) ::close(end);
  for (const pid_t child : children) EXPECT_EQ(outcome_of(child), 0);
}

std::shared_ptr<void> shared_zeros(size_t size) {
  void* const memory =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return {memory, [size](void* mapped) { munmap(mapped, size); }};
}

}  // namespace vermalia::testing
