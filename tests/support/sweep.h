// The failure sweep: a piece of work is run with its first storage call failing, then with its
// second failing, and so on until it gets through untouched.
//
//   sweep_failures([](Fault& fault) {
//     Installation installation;
//     Workstation user(installation);
//     prepare(user);
//     if (!fault.strikes(user.watch(), [&] { user.call("OVRMR03R", operation); })) return;
//     EXPECT_TRUE(nothing_is_lost(user));
//   });
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/watched_platform.h"

namespace vermalia::testing {

// The failure of one round.
class Fault {
 public:
  explicit Fault(int call_number) : call_number_(call_number) {}

  // Runs `work` with this round's storage call failing; nothing fails afterwards. False in the last
  // round, where the work makes fewer calls than that. From here to the end of the round, a check
  // that fails names the call.
  bool strikes(WatchedPlatform& watch, const std::function<void()>& work);

  // What failed, as `WatchedPlatform::injected` has it; empty when nothing did.
  const std::string& what() const { return what_; }

 private:
  int call_number_;
  std::string what_;
  std::optional<::testing::ScopedTrace> trace_;
};

// Plays rounds until the fault of one does not strike, or a check has failed. Gives what failed in
// each. Work that makes no storage call at all fails the test.
std::vector<std::string> sweep_failures(const std::function<void(Fault&)>& round);

}  // namespace vermalia::testing
