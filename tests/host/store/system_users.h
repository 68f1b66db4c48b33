// Processes of other system users, which only root may start.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "support/child_processes.h"

namespace vermalia::testing {

// Starts `work` in a process of another user once `go` is set, as `become` makes it.
inline pid_t start_as(uid_t real, uid_t effective, const std::atomic<bool>& go,
                      const std::function<bool()>& work, const std::vector<gid_t>& groups = {}) {
  return start_child([&, real, effective] {
    wait_for(go);
    return become(real, effective, groups) && work();
  });
}

inline struct stat facts_of(const std::filesystem::path& file) {
  struct stat facts {};
  EXPECT_EQ(stat(file.c_str(), &facts), 0) << file;
  return facts;
}

}  // namespace vermalia::testing
