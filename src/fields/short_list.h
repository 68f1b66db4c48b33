// A short list that a constant declaration can hold by value.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace vermalia {

template <class Item, size_t Capacity>
class ShortList {
 public:
  constexpr ShortList() = default;
  constexpr ShortList(std::initializer_list<Item> items) {
    for (const Item& item : items) push_back(item);
  }

  // Going past the capacity in a declaration does not compile.
  constexpr void push_back(const Item& item) { items_.at(size_++) = item; }

  constexpr size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr bool full() const { return size_ == Capacity; }
  constexpr const Item& operator[](size_t index) const { return items_[index]; }
  constexpr const Item* begin() const { return items_.data(); }
  constexpr const Item* end() const { return items_.data() + size_; }

 private:
  std::array<Item, Capacity> items_{};
  size_t size_ = 0;
};

}  // namespace vermalia
