// How a table program is called. The module's own and those of the other modules take alike:
//
//   common area, operation, record, key buffers..., status, key number, open mode
#pragma once

#include <cstdint>
#include <string_view>

#include "fields/record.h"
#include "schema/file_layout.h"

namespace vermalia {

using OperationArgument = DisplayNumber<5>;
using StatusArgument = DisplayNumber<7>;
using KeyNumberArgument = DisplayNumber<4>;
using OpenModeArgument = Scalar<encoding::SignedDigits<3>>;

// A close with this key number also deletes the file, in the tables that allow it.
constexpr int kDeleteOnClose = 9999;
// A close with this key number keeps the rows of a scratch table.
constexpr int kKeepOnClose = 9998;

// Where a call by a key carries that key's value.
struct KeyPlace {
  int key = 0;
  uint16_t buffer = 0;  // key buffers count from 1; 0 is the record
  uint16_t offset = 0;
};

constexpr KeyPlace key_in_buffer(int key, uint16_t buffer) { return {key, buffer, 0}; }
constexpr KeyPlace key_in_record(int key, uint16_t offset) { return {key, 0, offset}; }

constexpr size_t kMostKeyBuffers = 18;
constexpr size_t kPlainTableArguments = 6;

using KeyBufferSizes = ShortList<uint16_t, kMostKeyBuffers>;
using KeyPlaces = ShortList<KeyPlace, 2>;

struct TableInterface {
  std::string_view name;
  FileLayout file;
  KeyBufferSizes key_buffers;
  KeyPlaces key_places;  // only the exceptions to the rule of `place_of`

  constexpr size_t argument_count() const { return kPlainTableArguments + key_buffers.size(); }

  // Key n travels in key buffer n. Without such a buffer, its value leads the record.
  constexpr KeyPlace place_of(int key) const {
    for (const KeyPlace& place : key_places) {
      if (place.key == key) return place;
    }
    const bool has_buffer = file.key(key) && static_cast<size_t>(key) <= key_buffers.size();
    return key_in_buffer(key, has_buffer ? key : 0);
  }

  // A few key buffers are declared shorter than their key, and must hold all of it when in use.
  constexpr size_t whole_size_of(size_t buffer) const {
    size_t size = key_buffers[buffer - 1];
    for (const Key& key : file.keys) {
      if (place_of(key.number).buffer == buffer) size = std::max(size, key.length());
    }
    return size;
  }
};

}  // namespace vermalia
