// What a record-manager file looks like: its tag, its record length and its keys.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "fields/short_list.h"
#include "fields/text.h"

namespace vermalia {

// A run of bytes in a record, counted from 0.
struct Segment {
  uint16_t offset = 0;
  uint16_t length = 0;
};

using Segments = ShortList<Segment, 7>;

// A key's value is its segments end to end, compared as unsigned bytes.
struct Key {
  int number = 0;
  Segments segments;
  bool allows_duplicates = false;

  constexpr size_t length() const {
    size_t total = 0;
    for (const Segment& segment : segments) total += segment.length;
    return total;
  }

  // Writes the key's value in `record` to `value`, which must not overlap it.
  void extract(const char* record, char* value) const {
    for (const Segment& segment : segments) {
      std::memcpy(value, record + segment.offset, segment.length);
      value += segment.length;
    }
  }

  // The reverse: spreads `value`, blank-padded, over the key's segments in `record`.
  void place(std::string_view value, Bytes record) const {
    for (const Segment& segment : segments) {
      put_text(record.subspan(segment.offset, segment.length), value);
      value.remove_prefix(std::min<size_t>(segment.length, value.size()));
    }
  }
};

constexpr size_t kLongestKey = 255;

// Key 0, which in every file is the record's first bytes.
constexpr Key primary_key(uint16_t length) { return {0, {{0, length}}, false}; }
constexpr Key primary_key_with_duplicates(uint16_t length) { return {0, {{0, length}}, true}; }
// Every other key allows duplicates.
constexpr Key alternate_key(int number, Segments segments) { return {number, segments, true}; }

struct FileLayout {
  std::string_view tag;  // the file's name in the suite's dictionary
  size_t record_length = 0;
  ShortList<Key, 7> keys;

  // Null when the file has no such key.
  constexpr const Key* key(int number) const {
    for (const Key& candidate : keys) {
      if (candidate.number == number) return &candidate;
    }
    return nullptr;
  }
};

}  // namespace vermalia
