// Records that go in in any order and come out in the order of their key, however many there are.
#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/local_file.h"

namespace vermalia {

// Each full batch of records is sorted in memory and written to a work file of its own, and the
// files are read back side by side. So memory stays flat, and every record is written and read
// once, in sequence. Records that fit in one batch stay in memory. Records with equal keys come
// back in the order in which they went in. The files go with this object.
class SortedWorkFiles {
 public:
  struct Layout {
    std::string_view name;  // a constant that names the files in failures
    size_t record_length;
    size_t key_length;  // the key leads the record
    size_t batch_size;  // records held in memory
  };
  // The path of each new file, numbered from 0.
  using Paths = std::function<std::string(size_t number)>;

  SortedWorkFiles(const RunUnit& unit, const Layout& layout, Paths paths);

  // Creates the first file now, so that a folder that cannot take one shows before any is needed.
  Result<> open();
  // `record` is as long as the layout says.
  Result<> add(std::string_view record);
  // Ends the adding.
  Result<> rewind();

  // The lowest record that has not been passed, or none after the last.
  std::optional<std::string_view> next() const;
  Result<> pass();

 private:
  struct Run {
    Run(const RunUnit& unit, const Layout& layout, std::string path);
    Result<> read_next();

    WorkFile file;
    std::string next;
    bool has_next = false;
  };

  Result<> write_batch();
  void sort_batch();
  std::string_view held(size_t place) const;
  std::string_view key_of(std::string_view record) const {
    return record.substr(0, layout_.key_length);
  }
  void choose_next();
  bool is_next_in_batch() const;

  const RunUnit& unit_;
  Layout layout_;
  Paths paths_;
  std::string batch_;
  std::vector<uint32_t> order_;  // of the batch, once it is sorted
  size_t passed_in_batch_ = 0;
  std::list<Run> runs_;
  bool has_unwritten_run_ = false;  // the file of `open`, which the first full batch fills
  Run* next_run_ = nullptr;         // or, when null, the batch
};

}  // namespace vermalia
