// The local files under a root folder, by their paths in the suite. platform.h is the contract.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/files/local_file.h"

namespace qort {

class LocalFiles {
 public:
  explicit LocalFiles(const RootFolder& root) : root_(root) {}

  // `file` is good until it is closed, or these files are gone; null on failure.
  FileStatus open(std::string_view path, const vermalia_file_layout& layout,
                  vermalia_open_mode mode, LocalFile*& file);
  FileStatus close(const LocalFile* file);

  // A folder is not a file, to any of these three.
  bool exists(std::string_view path) const;
  FileStatus remove(std::string_view path) const;
  // When it succeeds, the contents and the new name are both on the disk.
  FileStatus rename(std::string_view from, std::string_view to) const;

  FileStatus create_folder(std::string_view path) const;

 private:
  const RootFolder& root_;
  std::vector<std::unique_ptr<LocalFile>> open_files_;
};

}  // namespace qort
