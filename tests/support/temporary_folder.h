#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace vermalia::testing {

// A new, empty folder that is gone again with its owner.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file's bytes; empty when there is no such file.
std::string contents_of(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, std::string_view contents);
// Gives `file` an owner, a group and then permissions, which only root may do for another user.
void give(const std::filesystem::path& file, uid_t owner, gid_t group, mode_t mode);

}  // namespace vermalia::testing
