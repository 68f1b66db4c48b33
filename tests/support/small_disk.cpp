#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vermalia::testing {
namespace {

// Runs `command`, and gives what it said when it failed.
std::string failure_of(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0 ? "" : command + " failed";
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
  // No blocks are kept for root, and mkfs.xfs makes one under 300 MB only for a test setup.
  why_not_ = failure_of(kind == Kind::ext4 ? "mkfs.ext4 -q -F -m 0 " + image.string()
                                           : "TEST_DIR=1 TEST_DEV=1 QA_CHECK_FS=1 mkfs.xfs -q -f " +
                                                 image.string());
  if (why_not_.empty()) {
    why_not_ = failure_of("mount -o loop " + image.string() + " " + mounted_at_.string());
  }
}

SmallDisk::~SmallDisk() {
  if (why_not_.empty()) umount2(mounted_at_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() const {
  const int file = open((mounted_at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::vector<char> block(65536, 'f');
  for (size_t size = block.size(); size > 0; size /= 2) {
    while (write(file, block.data(), size) == static_cast<ssize_t>(size)) continue;
  }
  close(file);
}

}  // namespace vermalia::testing
