// The entries of all keys of all files lie in one tree, in the order of their bytes:
//
//   file id (6), key number (1), key value, and the record id (6) if the key allows duplicates
//
// Record ids only grow, so duplicates come in insertion order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "fields/encodings.h"
#include "host/program.h"
#include "schema/file_layout.h"

namespace qort {

using StoredId = encoding::BigEndian<6>;

// A whole entry, or the first bytes that several entries have in common.
class KeyEntry {
 public:
  // What every entry of a file begins with.
  explicit KeyEntry(int64_t file) { append(file); }

  // What every entry of a key begins with whose value begins with `value`.
  KeyEntry(int64_t file, const Key& key, std::string_view value = {}) : KeyEntry(file) {
    bytes_[size_++] = static_cast<char>(key.number);
    size_ += value.copy(&bytes_[size_], kLongestKey);
  }

  // The entry of one record.
  KeyEntry(int64_t file, const Key& key, std::string_view record, int64_t id)
      : KeyEntry(file, key) {
    key.extract(record.data(), &bytes_[size_]);
    size_ += key.length();
    if (key.allows_duplicates) append(id);
  }

  // Sorts before every entry that begins with these bytes.
  std::string_view start() const { return {bytes_.data(), size_}; }

  // Sorts after every entry of `key` that begins with these bytes, and before all later ones.
  std::string_view end(const Key& key) {
    const size_t beyond = kLongestEntry - kLongestKey + key.length() + 1;
    std::fill(bytes_.begin() + size_, bytes_.begin() + beyond, '\xFF');
    return {bytes_.data(), beyond};
  }

 private:
  static constexpr size_t kLongestEntry = StoredId::kWidth + 1 + kLongestKey + StoredId::kWidth;

  void append(int64_t id) {
    StoredId::write({&bytes_[size_], StoredId::kWidth}, id);
    size_ += StoredId::kWidth;
  }

  std::array<char, kLongestEntry + 1> bytes_;
  size_t size_ = 0;
};

}  // namespace qort
