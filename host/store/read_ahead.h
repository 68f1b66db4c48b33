// The records that a handle has read beyond the one it was asked for, good until anyone writes to
// their file.
//
// A query costs as much as several further records in its answer. So each query reads as far ahead
// as the reads before it have proved useful: far in a long scan and in searches that go up a key in
// small steps; after a search, as many records as searches have lately been followed by; and no
// more in searches at random or between writes.
#pragma once

#include <optional>
#include <string>

#include "host/store/records.h"

namespace qort {

// Each read answers `end_of_file` when there is no such record. Otherwise `record` gives it.
class ReadAhead {
 public:
  explicit ReadAhead(Records& records) : records_(records) {}

  // The first record of `range`, and the last one.
  Status first_in(const OpenFile& file, const Key& key, KeyRange range);
  Status last_in(const OpenFile& file, const Key& key, KeyRange range);
  // The neighbour of `position`, which is the record that was given or written last.
  Status beyond(const OpenFile& file, const Key& key, StoredRecord position, Direction direction);

  // It lasts until the next read.
  StoredRecord record(const OpenFile& file) const { return at(file, place_); }

 private:
  bool holds(const OpenFile& file, const Key& key, Direction direction);
  std::optional<size_t> place_of(const OpenFile& file, const Key& key, std::string_view from);
  void earn_by_search(size_t place);
  void learn_steps_after_searches(const OpenFile& file);
  size_t rows_to_try(const OpenFile& file, const Key& key, std::string_view from);
  Status query(const OpenFile& file, const Key& key, KeyRange range, Direction direction,
               size_t rows);
  StoredRecord at(const OpenFile& file, size_t place) const;
  bool lies_before(const OpenFile& file, const Key& key, size_t place,
                   std::string_view entry) const;

  Records& records_;

  Batch batch_;
  int key_number_ = 0;
  Direction direction_ = Direction::forward;
  std::string from_;  // going forward, the batch lacks nothing from this entry to its last record
  bool reaches_the_end_ = false;

  size_t place_ = 0;
  bool is_at_position_ = false;  // not after a search that found nothing

  // What the batch has saved so far.
  size_t earned_by_steps_ = 0;
  size_t earned_by_searches_ = 0;

  size_t steps_since_search_ = 0;  // forward, since the last search forward
  size_t usual_steps_ = 0;         // that such searches have lately been followed by

  size_t rising_searches_ = 0;  // in a row, since the last trial
  size_t trials_in_vain_ = 0;   // in a row
  bool is_trial_ = false;       // the batch is one
};

}  // namespace qort
