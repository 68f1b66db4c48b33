/*
 * Numbers each new file one above the last, reading the folder for its highest number while the
 * count stands at 0, and lets an exclusive create settle which process gets a number.
 */
#include "host/files/numbered_files.h"

#include <dirent.h>
#include <fcntl.h>

#include "fields/digits.h"

namespace qort {
namespace {

constexpr size_t kNumberWidth = 8;

}  // namespace

Opened NumberedFiles::create_next() {
  if (number_ == 0) number_ = highest_number();
  while (true) {
    ++number_;
    // O_EXCL refuses with EEXIST a number that another process has taken, and the loop then tries
    // the next.
    Opened file = root_.open_file(latest(), O_WRONLY | O_CREAT | O_EXCL);
    if (file || file.refusal.error != EEXIST) return file;
  }
}

std::string NumberedFiles::latest() const {
  return vermalia::concat(folder_, "/", vermalia::digits(number_, kNumberWidth), extension_);
}

int64_t NumberedFiles::highest_number() const {
  Opened folder = root_.open_folder(folder_);
  DIR* const entries = folder ? fdopendir(folder.file.number()) : nullptr;
  if (!entries) return 0;
  // The directory stream owns the descriptor now, and closedir closes it.
  folder.file.release();
  int64_t highest = 0;
  while (const dirent* entry = readdir(entries)) {
    const std::string_view name = entry->d_name;
    const std::string_view stem = name.substr(0, name.rfind('.'));
    if (stem.size() == kNumberWidth) highest = std::max(highest, vermalia::read_digits(stem));
  }
  closedir(entries);
  return highest;
}

}  // namespace qort
