// A folder of files named 00000001.ext, 00000002.ext and so on. The names sort in the order the
// files were made, whichever process made them and whatever its clock said.
#pragma once

#include <filesystem>
#include <string>

#include "host/files/descriptor.h"

namespace qort {

class NumberedFiles {
 public:
  // `extension` begins with its full stop.
  NumberedFiles(std::filesystem::path folder, std::string extension)
      : folder_(std::move(folder)), extension_(std::move(extension)) {}

  // A new, empty file open for writing; not open when it cannot be made.
  Descriptor create_next();
  // The file that `create_next` made last.
  std::filesystem::path latest() const;

 private:
  int64_t highest_number() const;

  std::filesystem::path folder_;
  std::string extension_;
  int64_t number_ = 0;
};

}  // namespace qort
