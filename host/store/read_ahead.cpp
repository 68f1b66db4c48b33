#include "host/store/read_ahead.h"

#include <algorithm>

#include "host/store/key_entry.h"

namespace qort {
namespace {

constexpr size_t kLargestBatchBytes = 32768;

size_t largest_batch(const OpenFile& file) {
  return kLargestBatchBytes / file.layout.record_length + 1;
}

// What an answer from the batch earns for the next one.
constexpr size_t kRowsPerStep = 2;
constexpr size_t kRowsPerSearch = 8;
// Searches at random all but never rise so many times in a row. After each trial in vain, twice as
// many are awaited, up to a limit, since such searches do rise often enough.
constexpr size_t kRisesBeforeATrial = 8;
constexpr size_t kMostTrialsInVain = 3;

}  // namespace

Status ReadAhead::first_in(const OpenFile& file, const Key& key, KeyRange range) {
  learn_steps_after_searches(file);
  if (const auto place = place_of(file, key, range.from)) {
    earn_by_search(*place);
    place_ = *place;
  } else {
    KeyEntry all(file.id, key);
    const size_t trial = rows_to_try(file, key, range.from);
    const Status status = query(file, key, {range.from, all.end(key)}, Direction::forward,
                                1 + usual_steps_ + earned_by_searches_ + trial);
    if (status != Status::ok) return status;
    is_trial_ = trial > 0;
  }
  is_at_position_ = place_ < batch_.ids.size() && lies_before(file, key, place_, range.to);
  return is_at_position_ ? Status::ok : Status::end_of_file;
}

Status ReadAhead::last_in(const OpenFile& file, const Key& key, KeyRange range) {
  return query(file, key, range, Direction::backward, 1);
}

Status ReadAhead::beyond(const OpenFile& file, const Key& key, StoredRecord position,
                         Direction direction) {
  if (direction == Direction::forward) ++steps_since_search_;
  if (is_at_position_ && place_ + 1 < batch_.ids.size() && holds(file, key, direction)) {
    ++place_;
    earned_by_steps_ += kRowsPerStep;
    return Status::ok;
  }
  KeyEntry all(file.id, key);
  KeyEntry here(file.id, key, position.data, position.id);
  const KeyRange range = direction == Direction::forward ? KeyRange{here.end(key), all.end(key)}
                                                         : KeyRange{all.start(), here.start()};
  return query(file, key, range, direction,
               1 + earned_by_steps_ + earned_by_searches_ + kRowsPerStep);
}

bool ReadAhead::holds(const OpenFile& file, const Key& key, Direction direction) {
  return key_number_ == key.number && direction_ == direction && records_.is_current(file, batch_);
}

// Where the first record that is not below `from` lies; past the last, when the key has none.
// Nothing when the batch cannot tell.
std::optional<size_t> ReadAhead::place_of(const OpenFile& file, const Key& key,
                                          std::string_view from) {
  if (!holds(file, key, Direction::forward) || from < from_) return std::nullopt;
  const std::vector<int64_t>& ids = batch_.ids;
  const auto found = std::ranges::partition_point(
      ids, [&](const int64_t& id) { return lies_before(file, key, &id - ids.data(), from); });
  if (found == ids.end() && !reaches_the_end_) return std::nullopt;
  return found - ids.begin();
}

// A search that goes up the batch spares a query, but the records that it passes over were read in
// vain. One that stays where it is earns nothing, lest the same search again and again grow the
// batch.
void ReadAhead::earn_by_search(size_t place) {
  if (place <= place_) return;
  const size_t passed_over = place - place_ - 1;
  const size_t earned = earned_by_searches_ + kRowsPerSearch;
  earned_by_searches_ = earned > passed_over ? earned - passed_over : 0;
}

// The most steps after one of the last searches, forgotten by halves: rounded up, so that runs of
// nearly the same length are all covered, but down after a search without steps, so that searches
// at random soon read one record again. A long scan counts only as far as a batch goes.
void ReadAhead::learn_steps_after_searches(const OpenFile& file) {
  const size_t steps = std::min(steps_since_search_, largest_batch(file));
  const size_t halfway = (usual_steps_ + steps + (steps > 0 ? 1 : 0)) / 2;
  usual_steps_ = std::max(steps, halfway);
  steps_since_search_ = 0;
}

// A batch of one record can earn nothing from searches, so now and then a longer one is tried.
size_t ReadAhead::rows_to_try(const OpenFile& file, const Key& key, std::string_view from) {
  if (is_trial_) trials_in_vain_ = earned_by_searches_ > 0 ? 0 : trials_in_vain_ + 1;
  const size_t rises_needed = kRisesBeforeATrial << std::min(trials_in_vain_, kMostTrialsInVain);
  rising_searches_ =
      holds(file, key, Direction::forward) && from > from_ ? rising_searches_ + 1 : 0;
  if (rising_searches_ < rises_needed) return 0;
  rising_searches_ = 0;
  return kRowsPerSearch;
}

Status ReadAhead::query(const OpenFile& file, const Key& key, KeyRange range, Direction direction,
                        size_t rows) {
  const size_t limit = std::min(rows, largest_batch(file));
  const Status status = records_.read(file, range, direction, limit, batch_);
  if (status != Status::ok) batch_.read_at = 0;
  key_number_ = key.number;
  direction_ = direction;
  from_ = range.from;
  reaches_the_end_ = batch_.ids.size() < limit;
  place_ = 0;
  is_at_position_ = !batch_.ids.empty();
  earned_by_steps_ = 0;
  earned_by_searches_ = 0;
  is_trial_ = false;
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
