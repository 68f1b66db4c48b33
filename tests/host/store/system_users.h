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

#include "fixture.h"
#include "support/child_processes.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {

// Starts `work` in a process of another user once `go` is set, as `become` makes it.
inline pid_t start_as(uid_t real, uid_t effective, const std::atomic<bool>& go,
                      const std::function<bool()>& work, const std::vector<gid_t>& groups = {}) {
  return start_child([&, real, effective] {
    wait_for(go);
    return become(real, effective, groups) && work();
  });
}

// Makes a folder, owned by `owner` and open to `group` as `mode` says.
inline void make_folder(const std::filesystem::path& folder, uid_t owner, gid_t group,
                        mode_t mode) {
  std::filesystem::create_directory(folder);
  give(folder, owner, group, mode);
}

// Makes a store in `folder`, whose files are all owned and open so.
inline void make_store(const std::filesystem::path& folder, uid_t owner, gid_t group, mode_t mode) {
  { RecordManagerUser maker(folder); }
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    give(file.path(), owner, group, mode);
  }
}

inline struct stat facts_of(const std::filesystem::path& file) {
  struct stat facts {};
  EXPECT_EQ(stat(file.c_str(), &facts), 0) << file;
  return facts;
}

}  // namespace vermalia::testing
