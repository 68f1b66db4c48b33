#include "host/store/records.h"

#include <algorithm>

#include "host/store/key_entry.h"

namespace qort {
namespace {

bool differs(const Key& key, std::string_view record, std::string_view other) {
  return other.empty() || std::ranges::any_of(key.segments, [&](Segment segment) {
           return record.substr(segment.offset, segment.length) !=
                  other.substr(segment.offset, segment.length);
         });
}

}  // namespace

Status Records::read(const OpenFile& file, KeyRange range, Direction direction, size_t limit,
                     Batch& batch) {
  batch.ids.clear();
  batch.data.clear();
  // Taken first: a commit in between then makes the batch look older than it is, never newer.
  batch.read_at = database_.now();

  Statement& query = direction == Direction::forward ? forward_ : backward_;
  const auto collect = [&] {
    batch.ids.push_back(query.integer(0));
    batch.data += query.bytes(1);
    return batch.ids.size() < limit;
  };
  Status status = query.each_row(collect, range.from, range.to);
  if (batch.data.size() != batch.ids.size() * file.layout.record_length) status = Status::io_error;
  if (status != Status::ok) batch.ids.clear();
  return status;
}

// Only another connection, a roll-back or a removal can take a file away.
bool Records::is_removed(OpenFile& file) {
  const uint64_t removals = catalog_.removals();
  if (file.removals_then == removals && !database_.others_may_have_changed(file.listed_at)) {
    return false;
  }
  const Database::Moment now = database_.now();
  StoredFile listed;
  const Status status = catalog_.find(file.id, listed);
  if (status == Status::ok) {
    file.listed_at = now;
    file.removals_then = removals;
  }
  return status == Status::file_not_found;
}

Status Records::insert(OpenFile& file, StoredRecord& record) {
  return database_.write(file.id, [&] {
    if (const Status prepared = prepare_to_insert(file); prepared != Status::ok) return prepared;
    record.id = ++last_id_;
    database_.handed_out_ids().hand_out(record.id);
    const Status status = add_entries(file, record, {});
    return status == Status::ok ? add_record_.run(record.id, file.id, record.data) : status;
  });
}

Status Records::update(const OpenFile& file, StoredRecord as_read, std::string_view data) {
  return database_.write(file.id, [&] {
    Status status = check_unchanged(file, as_read);
    if (status == Status::ok) status = add_entries(file, {as_read.id, data}, as_read.data);
    if (status == Status::ok) status = remove_entries(file, as_read, data, file.layout.keys.end());
    return status == Status::ok ? replace_record_.run(data, as_read.id) : status;
  });
}

// The id of an erased record is not given again in its file: a handle may still stand on it.
Status Records::erase(const OpenFile& file, StoredRecord as_read) {
  return database_.write(file.id, [&] {
    Status status = check_unchanged(file, as_read);
    if (status == Status::ok) status = remove_entries(file, as_read, {}, file.layout.keys.end());
    if (status == Status::ok) status = retire_id_.run(as_read.id, file.id);
    return status == Status::ok ? remove_record_.run(as_read.id) : status;
  });
}

// Makes sure that the file is there, and learns which ids are taken: by records, by erased records
// of the file, and by records of anyone's that were rolled back. Nobody else writes during a
// transaction, so once is enough until it ends or removes a file.
Status Records::prepare_to_insert(OpenFile& file) {
  const uint64_t turn = database_.transactions_begun() + catalog_.removals();
  if (file.writable_in_turn == turn) return Status::ok;
  const auto learn = [&] {
    const int64_t stored = std::max(highest_id_.integer(0), highest_id_.integer(1));
    last_id_ = std::max({last_id_, stored, database_.handed_out_ids().highest()});
    file.writable_in_turn = turn;
    return Status::ok;
  };
  return highest_id_.first_row(Status::must_reopen, learn, file.id);
}

Status Records::check_unchanged(const OpenFile& file, StoredRecord as_read) {
  const auto compare = [&] {
    return stored_.bytes(0) == as_read.data ? Status::ok : Status::conflict;
  };
  return stored_.first_row(Status::conflict, compare, as_read.id, file.id);
}

// Taking back the entries by hand after a duplicate spares every write the cost of a savepoint.
Status Records::add_entries(const OpenFile& file, StoredRecord record, std::string_view other) {
  for (const Key& key : file.layout.keys) {
    if (!differs(key, record.data, other)) continue;
    const KeyEntry entry(file.id, key, record.data, record.id);
    const Status status = add_entry_.change(Status::duplicate_key, entry.start(), record.id);
    if (status == Status::ok) continue;
    if (status != Status::duplicate_key) return status;
    const Status undone = remove_entries(file, record, other, &key);
    return undone == Status::ok ? status : undone;
  }
  return Status::ok;
}

Status Records::remove_entries(const OpenFile& file, StoredRecord record, std::string_view other,
                               const Key* until) {
  for (const Key& key : std::span(file.layout.keys.begin(), until)) {
    if (!differs(key, record.data, other)) continue;
    const Status status = remove_entry_.run(KeyEntry(file.id, key, record.data, record.id).start());
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

}  // namespace qort
