// What one call has learnt about each customer or loan, within a fixed amount of memory.
#pragma once

#include <string_view>
#include <unordered_map>

#include "fields/record.h"
#include "frame/result.h"

namespace vermalia {

// Movements and registrations come by date, so the same customers and loans recur day after day.
template <size_t KeyWidth, class Value, class Error = Failure>
class Memo {
 public:
  explicit Memo(size_t capacity = 100'000) : capacity_(capacity) {}

  // The value of the key `text`, good until the next call. An unknown key is learnt from `read`,
  // which gives a `Result<Value, Error>`; one that fails leaves nothing behind.
  template <class Read>
  Result<Value*, Error> recall(std::string_view text, const Read& read) {
    const Key key(text);
    if (const auto known = values_.find(key); known != values_.end()) return &known->second;
    Result<Value, Error> value = read();
    if (!value) return value.error();
    // Only one makes room, so that most of what is known still serves on the following days.
    if (values_.size() == capacity_) values_.erase(values_.begin());
    return &values_.emplace(key, std::move(*value)).first->second;
  }

 private:
  // Held in place: a search then follows no pointer to compare it.
  using Key = Chars<KeyWidth>;
  struct Hash {
    size_t operator()(const Key& key) const { return std::hash<std::string_view>()(key.text()); }
  };

  size_t capacity_;
  std::unordered_map<Key, Value, Hash> values_;
};

}  // namespace vermalia
