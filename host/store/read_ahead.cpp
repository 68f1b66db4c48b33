#include "host/store/read_ahead.h"

#include <algorithm>

#include "host/store/key_entry.h"

namespace qort {
namespace {

constexpr size_t kLargestBatchBytes = 32768;

// What an answer from the batch earns for the next one.
constexpr size_t kRowsPerStep = 2;
constexpr size_t kRowsPerSearch = 8;
// Searches at random all but never rise so many times in a row.
constexpr size_t kRisesBeforeATrial = 8;

}  // namespace

Status ReadAhead::first_in(const OpenFile& file, const Key& key, KeyRange range) {
  if (const auto place = place_of(file, key, range.from)) {
    if (*place > place_) earned_rows_ += kRowsPerSearch;
    place_ = *place;
  } else {
    KeyEntry all(file.id, key);
    const Status status = query(file, key, {range.from, all.end(key)}, Direction::forward,
                                1 + earned_rows_ + rows_to_try(key, range.from));
    if (status != Status::ok) return status;
  }
  is_at_position_ = place_ < batch_.ids.size() && lies_before(file, key, place_, range.to);
  return is_at_position_ ? Status::ok : Status::end_of_file;
}

Status ReadAhead::last_in(const OpenFile& file, const Key& key, KeyRange range) {
  return query(file, key, range, Direction::backward, 1);
}

Status ReadAhead::beyond(const OpenFile& file, const Key& key, StoredRecord position,
                         Direction direction) {
  if (is_at_position_ && place_ + 1 < batch_.ids.size() && holds(key, direction)) {
    ++place_;
    earned_rows_ += kRowsPerStep;
    return Status::ok;
  }
  KeyEntry all(file.id, key);
  KeyEntry here(file.id, key, position.data, position.id);
  const KeyRange range = direction == Direction::forward ? KeyRange{here.end(key), all.end(key)}
                                                         : KeyRange{all.start(), here.start()};
  return query(file, key, range, direction, 1 + earned_rows_ + kRowsPerStep);
}

bool ReadAhead::holds(const Key& key, Direction direction) const {
  return key_number_ == key.number && direction_ == direction && records_.is_current(batch_);
}

// Where the first record that is not below `from` lies; past the last, when the key has none.
// Nothing when the batch cannot tell.
std::optional<size_t> ReadAhead::place_of(const OpenFile& file, const Key& key,
                                          std::string_view from) const {
  if (!holds(key, Direction::forward) || from < from_) return std::nullopt;
  const std::vector<int64_t>& ids = batch_.ids;
  const auto found = std::ranges::partition_point(
      ids, [&](const int64_t& id) { return lies_before(file, key, &id - ids.data(), from); });
  if (found == ids.end() && !reaches_the_end_) return std::nullopt;
  return found - ids.begin();
}

// A batch of one record can earn nothing from searches, so now and then a longer one is tried.
size_t ReadAhead::rows_to_try(const Key& key, std::string_view from) {
  rising_searches_ = holds(key, Direction::forward) && from > from_ ? rising_searches_ + 1 : 0;
  const bool is_due = rising_searches_ > 0 && rising_searches_ % kRisesBeforeATrial == 0;
  return is_due ? kRowsPerSearch : 0;
}

Status ReadAhead::query(const OpenFile& file, const Key& key, KeyRange range, Direction direction,
                        size_t rows) {
  const size_t limit = std::min(rows, kLargestBatchBytes / file.layout.record_length + 1);
  const Status status = records_.read(file, range, direction, limit, batch_);
  if (status != Status::ok) batch_.version = {};
  key_number_ = key.number;
  direction_ = direction;
  from_ = range.from;
  reaches_the_end_ = batch_.ids.size() < limit;
  place_ = 0;
  is_at_position_ = !batch_.ids.empty();
  earned_rows_ = 0;
  return status == Status::ok && batch_.ids.empty() ? Status::end_of_file : status;
}

StoredRecord ReadAhead::at(const OpenFile& file, size_t place) const {
  const size_t length = file.layout.record_length;
  return {batch_.ids[place], std::string_view(batch_.data).substr(place * length, length)};
}

bool ReadAhead::lies_before(const OpenFile& file, const Key& key, size_t place,
                            std::string_view entry) const {
  const StoredRecord stored = at(file, place);
  return KeyEntry(file.id, key, stored.data, stored.id).start() < entry;
}

}  // namespace qort
