#include "support/child_processes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace vermalia::testing {

pid_t start_child(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child != 0) return child;
  try {
    _exit(work() && !::testing::Test::HasFailure() ? 0 : 1);
  } catch (...) {
    _exit(2);
  }
}

int outcome_of(pid_t child) {
  int outcome = -1;
  waitpid(child, &outcome, 0);
  return outcome;
}

void expect_all_succeed(int count, const std::function<bool()>& work) {
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  while (count-- > 0) {
    children.push_back(start_child([&] {
      ::close(gate[1]);
      char byte = 0;
      return read(gate[0], &byte, 1) == 0 && work();
    }));
  }
  for (const int end : gate) ::close(end);
  for (const pid_t child : children) EXPECT_EQ(outcome_of(child), 0);
}

}  // namespace vermalia::testing
