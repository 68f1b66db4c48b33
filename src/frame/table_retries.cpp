// The table engine's answers to a lost handle, a locked record and a conflicting update.
#include <vector>

#include "frame/table_engine.h"

namespace vermalia {

bool TableEngine::prepare_retry(const TableCall& call, Status status, Patience& patience,
                                Patience& reopenings) {
  switch (status) {
    case Status::must_reopen:
      is_open_ = false;
      return patience.wait();
    case Status::locked:
      return table_.on_lock == OnLock::reopen ? reopen_for_lock(call, reopenings) : patience.wait();
    case Status::conflict:
      return can_repeat_update(call) && patience.wait() && read_again(call.context);
    default:
      return false;
  }
}

bool TableEngine::reopen_for_lock(const TableCall& call, Patience& reopenings) {
  switch (call.operation) {
    case Operation::get_equal:
    case Operation::get_greater_or_equal:
    case Operation::insert:
      if (!reopenings.wait()) return false;
      close_file(call.context);
      return true;
    case Operation::get_next:
    case Operation::update:
    case Operation::erase:
      return reopenings.wait();  // these need the position that a close would throw away
    default:
      return false;
  }
}

// Only a unique key finds the same record again; any other might overwrite a stranger.
bool TableEngine::can_repeat_update(const TableCall& call) const {
  const bool is_by_key_buffer = interface_.place_of(call.key_number).buffer != 0;
  return call.operation == Operation::update && !table_.file.keys[0].allows_duplicates &&
         !(is_by_key_buffer && table_.on_conflict == OnConflict::repeat_unless_by_key_buffer);
}

// The other user's version is read only to be replaced: the last writer wins.
bool TableEngine::read_again(const Context& context) {
  std::vector<char> their_version(table_.file.record_length);
  return send(context, Operation::get_equal, their_version, current_key_, 0) == Status::ok;
}

}  // namespace vermalia
