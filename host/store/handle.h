// An open file and a position in it.
//
// The position is the record last read, inserted or updated through the handle, as it was then.
// Get next and get previous go on from that record's place in the order of whichever key they
// name, even if the record has since been deleted, rolled back or changed by someone else.
//
// Update and delete act on that record too, whatever key they name. After a delete, or a search
// that found nothing, there is no record for them until another is reached.
#pragma once

#include <string>

#include "host/store/read_ahead.h"

namespace qort {

// Whether it is a get, an insert, an update or a delete.
constexpr bool is_record_operation(Operation operation) {
  return (operation >= Operation::insert && operation <= Operation::get_greater_or_equal) ||
         operation == Operation::get_first || operation == Operation::get_last;
}

// A record operation. The two buffers may overlap: the record wins.
struct Request {
  Operation operation;
  int key_number;
  Bytes record;
  Bytes key_value;
  // So many of the key's last bytes only order ties: the caller neither gives nor gets them.
  size_t tie_break_length = 0;
  // Get last passes over the records whose key begins with something greater than this.
  std::string_view ceiling;
};

class Handle {
 public:
  Handle(Records& records, const StoredFile& file) : records_(records), file_{file} {}

  // A request that fails leaves both buffers and the position as they were. Once the database is
  // stopped, every request answers `io_error`.
  Status perform(const Request& request);

  // No record is ever locked, so this only passes on what is already known about the file.
  Status unlock() const {
    if (records_.is_stopped()) return Status::io_error;
    return known_removed_ ? Status::must_reopen : Status::ok;
  }
  void note_removal(int64_t file) { known_removed_ |= file == file_.id; }

 private:
  [[gnu::cold]] Status perform_unless_stopped(const Request& request);
  Status perform_now(const Request& request);
  Status exchange(const Request& request);
  Status dispatch(const Request& request, const Key& key);
  Status search(const Request& request, const Key& key);
  Status step(const Key& key, Direction direction);
  Status take(Status read);
  Status insert(std::string_view data);
  Status update(std::string_view data);
  Status erase();
  void move_to(StoredRecord record);

  Records& records_;
  OpenFile file_;
  bool known_removed_ = false;

  // The position; there is none while `record_` is empty.
  std::string record_;
  int64_t record_id_ = 0;
  bool has_current_ = false;

  ReadAhead ahead_{records_};
};

}  // namespace qort
