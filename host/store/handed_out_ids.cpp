#include "host/store/handed_out_ids.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace qort {

HandedOutIds::~HandedOutIds() {
  if (mapping_) munmap(mapping_, sizeof *count_);
}

bool HandedOutIds::share_through(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  // Growing a new file to the count's size fills it with zeros, and leaves a count alone.
  void* mapping = MAP_FAILED;
  if (ftruncate(descriptor, sizeof *count_) == 0) {
    mapping = mmap(nullptr, sizeof *count_, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  }
  ::close(descriptor);
  if (mapping == MAP_FAILED) return false;
  mapping_ = mapping;
  count_ = static_cast<int64_t*>(mapping);
  return true;
}

}  // namespace qort
