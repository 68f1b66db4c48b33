// Work in real processes. No database may be open when they start: a connection must not be carried
// into a child.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace vermalia::testing {

// Forks as fork(2) does, but the child ends with its parent: it is killed once the parent's thread
// that forked it has ended, so a test stopped midway leaves none of its children running. So fork
// from a thread that outlives the child, such as the test's own.
pid_t fork_child();

// The child ends with 0 when `work` answers true and none of its checks has failed.
pid_t start_child(const std::function<bool()>& work);
// Waits for the child, and gives its wait status.
int outcome_of(pid_t child);

// A system user. Its own group has its number, and it belongs to `groups` besides.
struct SystemUser {
  uid_t id = 0;
  std::vector<gid_t> groups;
};
// Starts `work` in a process of `user`, which only root may start.
pid_t start_as(const SystemUser& user, const std::function<bool()>& work);
// Makes this process one of another user's, as only root may. The real user is the one that
// access(2) asks about; the effective user is the one that an open is allowed for. Each user's
// group has its number, and `groups` are those that it belongs to besides. A child still ends with
// its parent.
bool become(uid_t real, uid_t effective, const std::vector<gid_t>& groups);

// Waits until `flag` is set, for ten seconds at the most, and answers whether it was.
bool wait_for(const std::atomic<bool>& flag);

// Runs `work` in so many processes, all released at the same instant.
void expect_all_succeed(int count, const std::function<bool()>& work);
// The same, where each is told its number, counted from 0.
void expect_each_succeeds(int count, const std::function<bool(int)>& work);

std::shared_ptr<void> shared_zeros(size_t size);

// A value, all zeros at first, that children started later read and change with this process.
template <class Value>
std::shared_ptr<Value> shared_with_children() {
  static_assert(std::is_trivially_destructible_v<Value>);
  return std::static_pointer_cast<Value>(shared_zeros(sizeof(Value)));
}

}  // namespace vermalia::testing
