#include "support/small_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "support/command_output.h"

namespace vermalia::testing {
namespace {

// Runs `command`, and gives what it said when it failed.
std::string failure_of(const std::string& command) {
  CommandOutput output(command + " 2>&1");
  const std::string said = output.rest();
  return output.end() == 0 ? "" : command + " failed: " + said;
}

// No blocks are kept for root, SQLite's index needs blocks as large as a page, and mkfs.xfs makes
// a file system under 300 MB only for a test setup.
std::string command_making(SmallDisk::Kind kind, const std::filesystem::path& image) {
  const std::string ext4 = "mkfs.ext4 -q -F -m 0 -b 4096 ";
  switch (kind) {
    case SmallDisk::Kind::ext4:
      return ext4 + image.string();
    case SmallDisk::Kind::ext4_without_birth_times:
      return ext4 + "-I 128 " + image.string();
    default:
      return "TEST_DIR=1 TEST_DEV=1 QA_CHECK_FS=1 mkfs.xfs -q -f " + image.string();
  }
}

}  // namespace

SmallDisk::SmallDisk(Kind kind, uint64_t bytes) {
  std::filesystem::create_directory(mounted_at_);
  if (geteuid() != 0) {
    why_not_ = "only root may mount a file system";
    return;
  }
  if (kind == Kind::tmpfs) {
    const std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", mounted_at_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_not_ = std::string("cannot mount tmpfs: ") + std::strerror(errno);
    }
    return;
  }
  const std::filesystem::path image = folder_.path() / "image";
  write_file(image, "");
  std::filesystem::resize_file(image, bytes);
  why_not_ = failure_of(command_making(kind, image));
  if (why_not_.empty()) {
    why_not_ = failure_of("mount -o loop " + image.string() + " " + mounted_at_.string());
  }
}

SmallDisk::~SmallDisk() {
  if (why_not_.empty()) umount2(mounted_at_.c_str(), MNT_DETACH);
}

void SmallDisk::fill(uint64_t room) const {
  const std::filesystem::path filler = mounted_at_ / "filler";
  const std::vector<char> block(65536, 'f');
  // A file system may hold room past the end of a file that grows, and give it back at the close.
  for (bool is_growing = true; is_growing;) {
    is_growing = false;
    const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    for (size_t size = block.size(); size > 0; size /= 2) {
      while (write(file, block.data(), size) == static_cast<ssize_t>(size)) is_growing = true;
    }
    close(file);
  }
  if (room > 0) {
    std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - room);
  }
}

}  // namespace vermalia::testing
