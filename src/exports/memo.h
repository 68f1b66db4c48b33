// What one call has learnt about each customer or loan, within a fixed amount of memory.
#pragma once

#include <string_view>
#include <unordered_map>

#include "exports/outcome.h"

namespace vermalia::exports {

// Movements come by date, so the same customers and loans recur day after day.
template <size_t KeyWidth, class Value>
class Memo {
 public:
  // The value of the key `text`, good until the next call. An unknown key is learnt from `read`,
  // which gives an `Outcome<Value>`; one that stops leaves nothing behind.
  template <class Read>
  Outcome<Value*> recall(std::string_view text, const Read& read) {
    const Key key(text);
    if (const auto known = values_.find(key); known != values_.end()) return &known->second;
    Outcome<Value> value = read();
    if (!value) return value.error();
    // Only one makes room, so that most of what is known still serves on the following days.
    if (values_.size() == kCapacity) values_.erase(values_.begin());
    return &values_.emplace(key, std::move(*value)).first->second;
  }

 private:
  static constexpr size_t kCapacity = 100'000;

  // Held in place: a search then follows no pointer to compare it.
  using Key = Chars<KeyWidth>;
  struct Hash {
    size_t operator()(const Key& key) const { return std::hash<std::string_view>()(key.text()); }
  };

  std::unordered_map<Key, Value, Hash> values_;
};

}  // namespace vermalia::exports
