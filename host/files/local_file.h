// A local file in use, of whichever kind. platform.h says what each operation does.
#pragma once

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "fields/text.h"
#include "host/files/root_folder.h"
#include "vermalia/platform.h"

namespace qort {

using namespace vermalia;

using FileStatus = vermalia_file_status;

constexpr std::string_view kLineEnd = "\r\n";

constexpr FileStatus ok_if(bool done) { return done ? VERMALIA_FILE_OK : VERMALIA_FILE_FAILED; }

inline FileStatus failure_of(const Refusal& refusal) {
  return refusal.is_absence() ? VERMALIA_FILE_ABSENT : VERMALIA_FILE_FAILED;
}

class LocalFile {
 public:
  LocalFile() = default;
  LocalFile(const LocalFile&) = delete;
  LocalFile& operator=(const LocalFile&) = delete;
  virtual ~LocalFile() = default;

  // Called once, and first, with the file's place beneath `root`. Nothing else is called when it
  // fails.
  virtual FileStatus open(const RootFolder& root, const std::string& place) = 0;
  virtual FileStatus use(vermalia_file_operation operation, Bytes record) = 0;
  // Called at most once, and last.
  virtual FileStatus close() = 0;
};

// Files that are yet to be opened. Null for a layout or a mode that does not suit the kind.
std::unique_ptr<LocalFile> sequential_file(const vermalia_file_layout& layout,
                                           vermalia_open_mode mode);
std::unique_ptr<LocalFile> indexed_file(const vermalia_file_layout& layout,
                                        vermalia_open_mode mode);

}  // namespace qort
