// The language of the record manager, `_BTRV`. Its nine arguments are:
//
//   operation, status, position block, data buffer, data length, key buffer or path,
//   key number or open mode, client id, client word
#pragma once

#include <string>

#include "fields/record.h"
#include "schema/file_layout.h"

namespace vermalia {

enum class Operation : int {
  open = 0,
  close = 1,
  insert = 2,
  update = 3,
  erase = 4,
  get_equal = 5,
  get_next = 6,
  get_previous = 7,
  get_greater = 8,
  get_greater_or_equal = 9,
  get_first = 12,
  get_last = 13,
  create = 14,
  begin_transaction = 19,
  end_transaction = 20,
  abort_transaction = 21,
  unlock = 27,
  // A begin with the biases for a concurrent transaction (1000) and no-wait locks (400).
  begin_concurrent_transaction = 1419,
};

// A record manager may answer other numbers too: each of them is a failure.
enum class Status : int {
  ok = 0,
  invalid_operation = 1,
  io_error = 2,
  not_open = 3,
  key_not_found = 4,
  duplicate_key = 5,
  invalid_key_number = 6,
  no_current_record = 8,
  end_of_file = 9,
  invalid_path = 11,
  file_not_found = 12,
  disk_full = 18,
  unavailable = 20,  // the record manager or table program could not be called
  key_buffer_too_short = 21,
  data_buffer_too_short = 22,
  invalid_description = 25,
  transaction_active = 37,
  no_transaction = 39,
  file_exists = 59,
  conflict = 80,
  locked = 84,
  must_reopen = 3006,
};

enum class OpenMode : int {
  normal = 0,        // a table program first creates a missing file
  accelerated = -1,  // "00q"
  read_only = -2,    // "00r"; a table program unlocks after each call
};

using PositionBlock = Record<128>;

// The data buffer of a create is one `FileDescription`, then a `SegmentDescription` for each
// segment of each key, in order.
struct FileDescription : Record<16> {
  static constexpr Word<0> record_length{};
  static constexpr Word<2> page_size{};
  static constexpr Word<4> key_count{};
  static constexpr Word<10> flags{};

  static constexpr int kBalancedIndexes = 32;
};

struct SegmentDescription : Record<16> {
  static constexpr Word<0> position{};  // counted from 1
  static constexpr Word<2> length{};
  static constexpr Word<4> flags{};

  static constexpr int kDuplicates = 1;
  static constexpr int kModifiable = 2;
  static constexpr int kAnotherFollows = 16;
};

struct CreateOptions {
  int record_length = 0;
  int page_size = 0;
  int file_flags = 0;
  char filler = '0';  // of the reserved bytes
};

inline std::string describe_segment(Segment segment, int flags, char filler) {
  SegmentDescription description;
  description.fill(filler);
  description.set(SegmentDescription::position, segment.offset + 1);
  description.set(SegmentDescription::length, segment.length);
  description.set(SegmentDescription::flags, flags | SegmentDescription::kModifiable);
  return std::string(description.text());
}

// The data buffer that creates a file with the keys of `layout`.
inline std::string describe_file(const FileLayout& layout, const CreateOptions& options) {
  FileDescription file;
  file.fill(options.filler);
  file.set(FileDescription::record_length, options.record_length);
  file.set(FileDescription::page_size, options.page_size);
  file.set(FileDescription::key_count, static_cast<int>(layout.keys.size()));
  file.set(FileDescription::flags, options.file_flags);

  std::string description(file.text());
  for (const Key& key : layout.keys) {
    for (const Segment& segment : key.segments) {
      int flags = key.allows_duplicates ? SegmentDescription::kDuplicates : 0;
      if (&segment + 1 != key.segments.end()) flags |= SegmentDescription::kAnotherFollows;
      description += describe_segment(segment, flags, options.filler);
    }
  }
  return description;
}

}  // namespace vermalia
