/*
 * Carries out record operations against a position that the handle keeps as its own copy of a
 * record. A request passes the stop check, then the key and buffer checks, and is dispatched to a
 * search, a step or a write. Success moves or updates that position, and the buffers are filled
 * from it last, except after an erase. `record_` with its id says where to step from, while
 * `has_current_` says whether update and erase have a target.
 */
#include "host/store/handle.h"

#include "host/store/key_entry.h"

namespace qort {
namespace {

// Writes the record's key value, and then the record. A key buffer that lacks the ties' bytes gets
// the value through a copy.
void deliver(std::string_view record, const Key& key, const Request& request) {
  if (request.tie_break_length == 0) {
    key.extract(record.data(), request.key_value.data());
  } else {
    // `extract` writes the key at its full length, which would overrun a buffer shortened by the
    // ties.
    std::array<char, kLongestKey> value;
    key.extract(record.data(), value.data());
    std::memcpy(request.key_value.data(), value.data(), request.key_value.size());
  }
  std::memcpy(request.record.data(), record.data(), record.size());
}

}  // namespace

// A removed file has no records, so only a failure raises the question.
inline Status Handle::perform_now(const Request& request) {
  const Status status = exchange(request);
  // Worked out afresh by each request that gets here, so a success clears an earlier removal mark.
  // A stopped database is not asked, and the failure stands as it is.
  known_removed_ = status != Status::ok && !records_.is_stopped() && records_.is_removed(file_);
  return known_removed_ ? Status::must_reopen : status;
}

Status Handle::perform(const Request& request) {
  // The flag covers every database of the process, so the slower path still has to ask whether
  // this one has stopped.
  if (Database::any_has_stopped()) [[unlikely]] {
    return perform_unless_stopped(request);
  }
  return perform_now(request);
}

Status Handle::perform_unless_stopped(const Request& request) {
  return records_.is_stopped() ? Status::io_error : perform_now(request);
}

Status Handle::exchange(const Request& request) {
  const Key* key = file_.layout.key(request.key_number);
  if (!key) return Status::invalid_key_number;
  // Erase neither reads nor fills the buffers, so it comes before their checks, but it still needs
  // a valid key number.
  if (request.operation == Operation::erase) return erase();

  const size_t key_length = key->length() - request.tie_break_length;
  if (request.record.size() < file_.layout.record_length) return Status::data_buffer_too_short;
  if (request.key_value.size() < key_length) return Status::key_buffer_too_short;
  // Longer buffers are cut to the exact sizes. With records of 100 bytes and a buffer of 120, just
  // the first 100 are stored or overwritten.
  Request measured = request;
  measured.record = request.record.first(file_.layout.record_length);
  measured.key_value = request.key_value.first(key_length);

  const Status status = dispatch(measured, *key);
  if (status == Status::ok) deliver(record_, *key, measured);
  return status;
}

Status Handle::dispatch(const Request& request, const Key& key) {
  switch (request.operation) {
    case Operation::insert:
      return insert(as_text(request.record));
    case Operation::update:
      return update(as_text(request.record));
    case Operation::get_next:
      return step(key, Direction::forward);
    case Operation::get_previous:
      return step(key, Direction::backward);
    default:
      return search(request, key);
  }
}

Status Handle::search(const Request& request, const Key& key) {
  KeyEntry all(file_.id, key);
  KeyEntry sought(file_.id, key, as_text(request.key_value));
  const auto first = [&](KeyRange range, Direction direction = Direction::forward) {
    // Cleared before the read, so a search that finds nothing leaves update and erase without a
    // target. `record_` stays, and a later step goes on from the old place.
    has_current_ = false;
    return take(direction == Direction::forward ? ahead_.first_in(file_, key, range)
                                                : ahead_.last_in(file_, key, range));
  };
  switch (request.operation) {
    case Operation::get_equal: {
      // One entry can give both bounds, since `end` writes its filling behind the bytes that
      // `start` covers.
      const Status status = first({sought.start(), sought.end(key)});
      return status == Status::end_of_file ? Status::key_not_found : status;
    }
    case Operation::get_greater:
      // Starting at the end of the sought value passes over all its duplicates.
      return first({sought.end(key), all.end(key)});
    case Operation::get_greater_or_equal:
      return first({sought.start(), all.end(key)});
    case Operation::get_first:
      return first({all.start(), all.end(key)});
    case Operation::get_last:
      // An empty ceiling leaves the range at the whole key. The temporary entry lives until the
      // call returns, so its bytes outlast the read.
      return first({all.start(), KeyEntry(file_.id, key, request.ceiling).end(key)},
                   Direction::backward);
    default:
      return Status::invalid_operation;
  }
}

Status Handle::step(const Key& key, Direction direction) {
  if (record_.empty()) return Status::no_current_record;
  // Running off the end keeps the position, and `has_current_` with it.
  return take(ahead_.beyond(file_, key, {record_id_, record_}, direction));
}

Status Handle::take(Status read) {
  if (read == Status::ok) move_to(ahead_.record(file_));
  return read;
}

Status Handle::insert(std::string_view data) {
  StoredRecord record{.data = data};
  const Status status = records_.insert(file_, record);
  if (status == Status::ok) move_to(record);
  return status;
}

Status Handle::update(std::string_view data) {
  if (!has_current_) return Status::no_current_record;
  const Status status = records_.update(file_, {record_id_, record_}, data);
  if (status == Status::ok) record_ = data;
  return status;
}

Status Handle::erase() {
  if (!has_current_) return Status::no_current_record;
  const Status status = records_.erase(file_, {record_id_, record_});
  // The id and bytes stay, so that get next and get previous can go on from the erased record's
  // place.
  if (status == Status::ok) has_current_ = false;
  return status;
}

void Handle::move_to(StoredRecord record) {
  record_id_ = record.id;
  record_ = record.data;
  has_current_ = true;
}

}  // namespace qort
