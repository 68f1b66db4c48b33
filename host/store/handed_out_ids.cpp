#include "host/store/handed_out_ids.h"

#include <fcntl.h>
#include <sys/mman.h>

#include "host/store/store_files.h"

namespace qort {

HandedOutIds::~HandedOutIds() {
  if (mapping_) munmap(mapping_, sizeof *count_);
}

// A mapped page that the disk has no room for kills the process at its first write. So the
// count's bytes are on the disk before they are mapped: written when the file is made, and
// reserved at every open, for a file that was made without them.
bool HandedOutIds::share_through(const DatabasePlace& database, std::string& refusal) {
  constexpr int64_t kNone = 0;
  const std::string_view none(reinterpret_cast<const char*>(&kNone), sizeof kNone);
  const Descriptor file = open_beside(database, kSuffix, O_RDWR, refusal, none);
  if (!file || !file.reserve(sizeof *count_)) return false;
  void* const mapping = file.map(sizeof *count_);
  if (!mapping) return false;
  mapping_ = mapping;
  count_ = static_cast<int64_t*>(mapping);
  return true;
}

}  // namespace qort
