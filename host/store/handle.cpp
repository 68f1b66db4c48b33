#include "host/store/handle.h"

#include <algorithm>

#include "host/store/key_entry.h"

namespace qort {
namespace {

constexpr size_t kLargestBatchBytes = 32768;

// Writes the record's key value, and then the record.
void deliver(std::string_view record, const Key& key, const Request& request) {
  std::array<char, kLongestKey> value;
  key.extract(record.data(), value.data());
  std::memcpy(request.key_value.data(), value.data(), request.key_value.size());
  std::memcpy(request.record.data(), record.data(), record.size());
}

}  // namespace

// A removed file has no records, so only a failure raises the question.
Status Handle::perform(const Request& request) {
  const Status status = exchange(request);
  known_removed_ = status != Status::ok && records_.is_removed(file_);
  return known_removed_ ? Status::must_reopen : status;
}

Status Handle::exchange(const Request& request) {
  const Key* key = file_.layout.key(request.key_number);
  if (!key) return Status::invalid_key_number;
  if (request.operation == Operation::erase) return erase();

  const size_t key_length = key->length() - request.tie_break_length;
  if (request.record.size() < file_.layout.record_length) return Status::data_buffer_too_short;
  if (request.key_value.size() < key_length) return Status::key_buffer_too_short;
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
    has_current_ = false;
    return read(key, range, direction, 1);
  };
  switch (request.operation) {
    case Operation::get_equal: {
      const Status status = first({sought.start(), sought.end(key)});
      return status == Status::end_of_file ? Status::key_not_found : status;
    }
    case Operation::get_greater:
      return first({sought.end(key), all.end(key)});
    case Operation::get_greater_or_equal:
      return first({sought.start(), all.end(key)});
    case Operation::get_first:
      return first({all.start(), all.end(key)});
    case Operation::get_last:
      return first({all.start(), KeyEntry(file_.id, key, request.ceiling).end(key)},
                   Direction::backward);
    default:
      return Status::invalid_operation;
  }
}

Status Handle::step(const Key& key, Direction direction) {
  if (record_.empty()) return Status::no_current_record;
  if (taken_ < batch_.ids.size() && batch_key_ == key.number && batch_direction_ == direction &&
      records_.is_current(batch_)) {
    take_next_of_batch();
    return Status::ok;
  }

  // Reading ahead twice what was used last time suits long scans, short ones and disturbed ones.
  const size_t limit = std::min(2 * taken_, kLargestBatchBytes / record_.size()) + 1;
  KeyEntry all(file_.id, key);
  KeyEntry here(file_.id, key, record_, record_id_);
  if (direction == Direction::backward) {
    return read(key, {all.start(), here.start()}, direction, limit);
  }
  return read(key, {here.end(key), all.end(key)}, direction, limit);
}

Status Handle::read(const Key& key, KeyRange range, Direction direction, size_t limit) {
  taken_ = 0;
  batch_key_ = key.number;
  batch_direction_ = direction;
  const Status status = records_.read(file_, range, direction, limit, batch_);
  if (status != Status::ok) return status;
  if (batch_.ids.empty()) return Status::end_of_file;
  take_next_of_batch();
  return Status::ok;
}

void Handle::take_next_of_batch() {
  const size_t length = file_.layout.record_length;
  move_to({batch_.ids[taken_], std::string_view(batch_.data).substr(taken_ * length, length)});
  ++taken_;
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
  if (status == Status::ok) has_current_ = false;
  return status;
}

void Handle::move_to(StoredRecord record) {
  record_id_ = record.id;
  record_ = record.data;
  has_current_ = true;
}

}  // namespace qort
