// The arguments of a table program, by name, for whoever implements one.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "schema/arguments.h"
#include "schema/common_area.h"
#include "schema/table_interface.h"

namespace vermalia {

// The least size of each argument. A key buffer is measured only when its key is used.
inline std::vector<size_t> parameter_sizes(const TableInterface& table) {
  std::vector<size_t> sizes{CommonArea::kSize, OperationArgument::kSize, table.file.record_length};
  sizes.resize(sizes.size() + table.key_buffers.size(), kUnmeasured);
  sizes.insert(sizes.end(),
               {StatusArgument::kSize, KeyNumberArgument::kSize, OpenModeArgument::kSize});
  return sizes;
}

// The caller's own fields: what is written here, the caller sees.
class TableArguments {
 public:
  static constexpr size_t kRecord = 2;  // the key buffers follow it

  // The arguments have been checked against `parameter_sizes`.
  explicit TableArguments(Arguments arguments) : arguments_(arguments) {}

  CommonArea& common() const { return arguments_.as<CommonArea>(0); }
  OperationArgument& operation() const { return arguments_.as<OperationArgument>(1); }
  Bytes record() const { return arguments_.bytes(kRecord); }
  StatusArgument& status() const { return from_end<StatusArgument>(3); }
  KeyNumberArgument& key_number() const { return from_end<KeyNumberArgument>(2); }
  OpenModeArgument& open_mode() const { return from_end<OpenModeArgument>(1); }

  // A blank key number is key 0. A garbled one is a key that no file has, so that it is refused.
  int requested_key() const { return key_of(key_number().text()); }
  static int key_of(std::string_view key_number) {
    constexpr int kNoKey = std::numeric_limits<int16_t>::max();
    return static_cast<int>(parse_digits(key_number).value_or(is_blank(key_number) ? 0 : kNoKey));
  }

  // The bytes from a key's place on; nothing when they cannot hold that key.
  std::optional<Bytes> key_value(const TableInterface& table, int key_number) const {
    const Key* key = table.file.key(key_number);
    return key_value(table.place_of(key_number), key ? key->length() : 0);
  }
  // The same for a key of `length` bytes at `place`.
  std::optional<Bytes> key_value(KeyPlace place, size_t length) const {
    const Bytes value = arguments_.bytes(kRecord + place.buffer).subspan(place.offset);
    if (value.size() < length) return std::nullopt;
    return value;
  }

 private:
  template <class Layout>
  Layout& from_end(size_t place) const {
    return arguments_.as<Layout>(arguments_.size() - place);
  }

  Arguments arguments_;
};

}  // namespace vermalia
