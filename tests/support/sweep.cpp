/*
 * Arms the watched platform for one storage call per round and collects what each fault struck,
 * moving on one call at a time until a round stays untouched.
 */
#include "support/sweep.h"

namespace vermalia::testing {

bool Fault::strikes(WatchedPlatform& watch, const std::function<void()>& work) {
  watch.fail_storage_call(call_number_);
  work();
  what_ = watch.injected();
  // Disarming also clears `injected`, so `what_` has to be taken before it.
  watch.fail_storage_call(0);
  trace_.emplace(__FILE__, __LINE__,
                 concat("storage call ", std::to_string(call_number_),
                        " failed: ", what_.empty() ? "there was none" : what_));
  return !what_.empty();
}

std::vector<std::string> sweep_failures(const std::function<void(Fault&)>& round) {
  std::vector<std::string> struck;
  do {
    // Every earlier round struck once, so after two of them this one fails call 3.
    Fault fault(static_cast<int>(struck.size()) + 1);
    round(fault);
    if (fault.what().empty()) break;
    struck.push_back(fault.what());
  } while (!::testing::Test::HasFailure());
  EXPECT_FALSE(struck.empty()) << "the sweep found no storage call to fail";
  return struck;
}

}  // namespace vermalia::testing
