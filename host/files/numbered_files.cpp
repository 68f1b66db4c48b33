#include "host/files/numbered_files.h"

#include <fcntl.h>

#include <cerrno>

#include "fields/digits.h"

namespace qort {
namespace {

constexpr size_t kNumberWidth = 8;

}  // namespace

Descriptor NumberedFiles::create_next() {
  if (number_ == 0) number_ = highest_number();
  while (true) {
    ++number_;
    Descriptor file(latest(), O_WRONLY | O_CREAT | O_EXCL);
    if (file || errno != EEXIST) return file;
  }
}

std::filesystem::path NumberedFiles::latest() const {
  return folder_ / (vermalia::digits(number_, kNumberWidth) + extension_);
}

int64_t NumberedFiles::highest_number() const {
  int64_t highest = 0;
  std::error_code unreadable;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, unreadable)) {
    const std::string stem = entry.path().stem();
    if (stem.size() == kNumberWidth) highest = std::max(highest, vermalia::read_digits(stem));
  }
  return highest;
}

}  // namespace qort
