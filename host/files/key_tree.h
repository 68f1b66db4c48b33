// A B+ tree from keys of one length to the slots of their records.
//
// It can always be made again from the records, so it has no journal, and it never merges pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/files/page_cache.h"

namespace qort {

// A record's place in its data part, counted from 0.
using Slot = uint32_t;

class KeyTree {
 public:
  static constexpr size_t kLongestKey = 1000;  // a page holds at least four
  static constexpr size_t kCachedPages = 4096;

  // What must be kept beside the pages to use them again. Page 0 is left to whoever keeps it.
  struct Shape {
    PageNumber root = 0;
    PageNumber last_page = 0;
    uint64_t levels_above_leaves = 0;
  };

  struct Entry {
    std::string_view key;  // good until the tree is next used
    Slot slot;
  };

  // Without a shape the tree starts empty.
  KeyTree(const Descriptor& file, size_t key_length, std::optional<Shape> shape = {},
          size_t cached_pages = kCachedPages);

  std::optional<Slot> find(std::string_view key);
  // The first entry above `key`, or at it when `or_equal`.
  std::optional<Entry> first_above(std::string_view key, bool or_equal);
  // Adds the key, or moves it to another slot.
  void put(std::string_view key, Slot slot);
  void erase(std::string_view key);

  // Writes every page out.
  Shape flush();
  // Once it has failed, its answers mean nothing.
  bool has_failed() const { return pages_.has_failed(); }

 private:
  class Node;
  // A new page, and the least key that belongs in it.
  struct Split {
    std::string key;
    PageNumber page;
  };

  Node to_read(PageNumber page);
  Node to_change(PageNumber page);
  Node add_page();
  PageNumber leaf_of(std::string_view key);
  std::optional<Split> put_below(PageNumber page, uint64_t level, std::string_view key, Slot slot);
  Split split(Node& node, bool is_leaf);

  PageCache pages_;
  size_t key_length_;
  Shape shape_;
};

}  // namespace qort
