// A file of the print spool. It has no table program, so the record manager is called directly.
#pragma once

#include <string>
#include <string_view>

#include "frame/context.h"
#include "schema/record_manager.h"

namespace vermalia::reports {

// Whatever gives false has been reported under the file's tag.
class SpoolFile {
 public:
  SpoolFile(const Context& context, const FileLayout& layout);
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;
  ~SpoolFile() { close(); }

  // Asks the dictionary, which may leave the path blank. False when its records are longer than
  // ours, since a read would overrun them.
  bool look_up();
  const std::string& path() const { return path_; }
  void set_path(std::string_view path) { put_text(path_, path); }

  bool exists() const;
  bool create();
  bool open(OpenMode mode = OpenMode::normal);
  void close();

  // An operation by key 0, whose value leads the record.
  bool perform(Operation operation, Bytes record) {
    return succeeded(operation, attempt(operation, record));
  }
  // The same in two steps, for a caller who deals with some failures itself.
  Status attempt(Operation operation, Bytes record);
  bool succeeded(Operation operation, Status status) const;

 private:
  Context context_;
  const FileLayout& layout_;
  std::string path_;
  int record_length_ = 0;
  int page_size_ = 0;
  PositionBlock position_;
  bool is_open_ = false;
};

}  // namespace vermalia::reports
