// A file system of its own, a small one, mounted at a new folder while its owner lives. Only a
// user who may mount gets one, root as a rule: `why_not` says why it is missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temporary_folder.h"

namespace vermalia::testing {

class SmallDisk {
 public:
  // An ext4 of 128-byte inodes keeps no birth time for its files.
  enum class Kind { tmpfs, ext4, xfs, ext4_without_birth_times };

  SmallDisk(Kind kind, uint64_t bytes);
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk();

  // Empty when it is mounted.
  const std::string& why_not() const { return why_not_; }
  const std::filesystem::path& path() const { return mounted_at_; }

  // Writes one more file until the disk takes not a byte more, and then gives back `room`.
  void fill(uint64_t room = 0) const;

 private:
  TemporaryFolder folder_;
  std::filesystem::path mounted_at_ = folder_.path() / "mounted";
  std::string why_not_;
};

}  // namespace vermalia::testing
