// The platform's local files: text lines, fixed-length records, and indexed records.
#pragma once

#include <string>
#include <string_view>

#include "frame/result.h"
#include "frame/run_unit.h"

namespace vermalia {

constexpr vermalia_file_layout line_file(size_t longest_line) {
  return {VERMALIA_FILE_LINES, longest_line, 0};
}
constexpr vermalia_file_layout record_file(size_t record_length) {
  return {VERMALIA_FILE_RECORDS, record_length, 0};
}
// The key is the record's first bytes, and is unique.
constexpr vermalia_file_layout indexed_file(size_t record_length, size_t key_length) {
  return {VERMALIA_FILE_INDEXED, record_length, key_length};
}

// A file answers like a table: 4 for no such record, 5 for a duplicate, 9 at its end. A missing
// file or folder is 12, and every other failure 2, the use of a file that is not open included.
class LocalFile {
 public:
  // `name` is a constant that names the file in failures. Nothing is opened yet.
  LocalFile(const RunUnit& unit, std::string_view name, std::string path,
            vermalia_file_layout layout);
  LocalFile(const LocalFile&) = delete;
  LocalFile& operator=(const LocalFile&) = delete;
  ~LocalFile() { ignore(close()); }

  const std::string& path() const { return path_; }

  // Each closes the file first if it is open. Only `open_output` creates, or empties, the file.
  Reply open_input() { return open(VERMALIA_OPEN_INPUT); }
  Reply open_output() { return open(VERMALIA_OPEN_OUTPUT); }
  Reply open_update() { return open(VERMALIA_OPEN_UPDATE); }
  // A write may fail as late as here: a file is complete only once this has succeeded.
  Reply close();

  Reply read_next(Bytes record) { return use(VERMALIA_FILE_READ_NEXT, as_text(record)); }
  Reply write(std::string_view record) { return use(VERMALIA_FILE_WRITE, record); }

  // Indexed files only. Each takes a whole record, whose first bytes are the key.
  Reply read(Bytes record) { return use(VERMALIA_FILE_READ, as_text(record)); }
  Reply start_at_least(std::string_view record) { return use(VERMALIA_FILE_START, record); }
  Reply rewrite(std::string_view record) { return use(VERMALIA_FILE_REWRITE, record); }
  Reply erase(std::string_view record) { return use(VERMALIA_FILE_DELETE, record); }

  // Closes the file and removes it with its index. One that is not there is no failure.
  void remove();
  // Closes a sequential file and gives it a name in the same folder, in place of any file there.
  Reply rename_to(std::string new_path);

 private:
  Reply open(vermalia_open_mode mode);
  Reply use(vermalia_file_operation operation, std::string_view record);
  Reply reply(vermalia_file_status status) const;

  const vermalia_platform& platform_;
  std::string_view name_;
  std::string path_;
  vermalia_file_layout layout_;
  void* handle_ = nullptr;
};

// A file that is removed with its owner, unless it is kept. One that was never opened for output
// is not this owner's, and stays.
class WorkFile : public LocalFile {
 public:
  using LocalFile::LocalFile;
  ~WorkFile() {
    if (is_disposable_) remove();
  }

  Reply open_output() {
    is_disposable_ = true;
    return LocalFile::open_output();
  }
  void keep() { is_disposable_ = false; }

 private:
  bool is_disposable_ = false;
};

// Makes one level of folder; one that is already there is no failure.
Reply create_folder(const RunUnit& unit, std::string_view path);

}  // namespace vermalia
