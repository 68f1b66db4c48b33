// A folder of files named 00000001.ext, 00000002.ext and so on. The names sort in the order the
// files were made, whichever process made them and whatever its clock said.
#pragma once

#include <string>

#include "host/files/root_folder.h"

namespace qort {

class NumberedFiles {
 public:
  // `folder` is a place beneath `root`; `extension` begins with its full stop.
  NumberedFiles(const RootFolder& root, std::string folder, std::string extension)
      : root_(root), folder_(std::move(folder)), extension_(std::move(extension)) {}

  // A new, empty file open for writing, or why it cannot be made.
  Opened create_next();
  // The place of the file that `create_next` made last.
  std::string latest() const;

 private:
  int64_t highest_number() const;

  const RootFolder& root_;
  std::string folder_;
  std::string extension_;
  int64_t number_ = 0;
};

}  // namespace qort
