// The records of an indexed file: each of one length and followed by CR LF, with no gaps.
// Every change goes straight to the file, so none is lost when the process is killed.
//
// A kill can stop a write where a page of the file ends. So a slot can be marked as void, in its
// last byte: the write that fills it again takes the mark away only when it is complete.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/files/descriptor.h"
#include "host/files/key_tree.h"
#include "host/files/local_file.h"

namespace qort {

class DataPart {
 public:
  explicit DataPart(size_t record_length);

  // There is one writer at a time: another waits a moment for its turn, and then fails.
  FileStatus open(const RootFolder& root, const std::string& place, vermalia_open_mode mode);
  bool sync() const { return file_.sync(); }
  bool close() { return file_.close(); }

  // Counts the records afresh. Nothing when the file cannot be examined.
  std::optional<FileVersion> examine();
  Slot size() const { return size_; }

  // Visits every slot in order; the record of a void one is empty. False when they are unreadable
  // or of another length.
  bool scan(const std::function<void(Slot, std::string_view)>& visit) const;
  // Good until the next read or write.
  std::optional<std::string_view> read(Slot slot);
  bool write(Slot slot, std::string_view record);
  // Whether no kill can leave a write to this slot half done.
  bool lies_in_one_page(Slot slot) const;
  bool make_void(Slot slot);
  bool append(std::string_view record);
  // Keeps only the first `size` records.
  bool cut_to(Slot size);

 private:
  uint64_t offset_of(Slot slot) const { return uint64_t{slot} * line_.size(); }

  Descriptor file_;
  size_t record_length_;
  std::string line_;  // one record and its line end
  Slot size_ = 0;
};

}  // namespace qort
