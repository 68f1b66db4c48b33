// Work in real processes. No database may be open when they start: a connection must not be carried
// into a child.
#pragma once

#include <sys/types.h>

#include <functional>

namespace vermalia::testing {

// The child ends with 0 when `work` answers true and none of its checks has failed.
pid_t start_child(const std::function<bool()>& work);
// Waits for the child, and gives its wait status.
int outcome_of(pid_t child);

// Runs `work` in so many processes, all released at the same instant.
void expect_all_succeed(int count, const std::function<bool()>& work);

}  // namespace vermalia::testing
