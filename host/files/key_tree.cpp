/*
 * Finds and changes entries by walking from the root down to one leaf, as many levels as the shape
 * says. Adding may split nodes on the way back up, and a split of the root puts a new root above
 * it, so all leaves stay equally deep. Erasing touches only the leaf, which may end up empty, and
 * walks along the leaves pass over such ones. The shape lives in memory alone until a flush hands
 * it to the caller.
 */
#include "host/files/key_tree.h"

#include <cstring>

namespace qort {

// A page as a count, a link, and entries in key order: each a key and a number.
//
// In a leaf the numbers are slots, and the link is the next leaf or 0. Higher up they are the pages
// of the keys from that one on, and the link is the page of the keys before the first.
class KeyTree::Node {
 public:
  Node(char* page, size_t key_length) : page_(page), key_length_(key_length) {}

  // The limit keeps every entry within the page, even if the stored count is damaged.
  size_t size() const { return std::min<size_t>(load(page_), capacity()); }
  bool is_full() const { return size() == capacity(); }
  PageNumber link() const { return load(page_ + kNumberSize); }
  void set_link(PageNumber link) { store(page_ + kNumberSize, link); }

  std::string_view key(size_t i) const { return {entry(i), key_length_}; }
  uint32_t number(size_t i) const { return load(entry(i) + key_length_); }
  void set_number(size_t i, uint32_t number) { store(entry(i) + key_length_, number); }

  // How many keys are not above `sought`.
  size_t count_up_to(std::string_view sought) const {
    // Keys before `low` are not above `sought`, and those from `high` on are. Among B, D, F the
    // answer is 2 for D, 1 for C and 0 for A, so a key that is present sits just before the count.
    size_t low = 0;
    for (size_t high = size(); low < high;) {
      const size_t middle = (low + high) / 2;
      if (key(middle) <= sought) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }
  bool has_before(size_t i, std::string_view sought) const { return i > 0 && key(i - 1) == sought; }
  // With keys D and H, a search for C counts 0 and follows the link, while D counts 1 and follows
  // the number beside D.
  PageNumber child_before(size_t i) const { return i == 0 ? link() : number(i - 1); }

  // Needs room for one more entry. The count is raised last, as the move depends on the old one.
  void insert(size_t i, std::string_view new_key, uint32_t number) {
    std::memmove(entry(i + 1), entry(i), (size() - i) * entry_size());
    std::memcpy(entry(i), new_key.data(), key_length_);
    set_number(i, number);
    resize(size() + 1);
  }
  void erase(size_t i) {
    std::memmove(entry(i), entry(i + 1), (size() - i - 1) * entry_size());
    resize(size() - 1);
  }
  // Of five entries, two stay and three move.
  void move_upper_half_to(Node& empty) {
    const size_t kept = size() / 2;
    std::memcpy(empty.entry(0), entry(kept), (size() - kept) * entry_size());
    empty.resize(size() - kept);
    resize(kept);
  }

 private:
  static constexpr size_t kNumberSize = sizeof(uint32_t);
  static constexpr size_t kHeaderSize = 2 * kNumberSize;

  // Copied byte by byte, since a key's length may leave the number unaligned.
  static uint32_t load(const char* place) {
    uint32_t number = 0;
    std::memcpy(&number, place, kNumberSize);
    return number;
  }
  static void store(char* place, uint32_t number) { std::memcpy(place, &number, kNumberSize); }

  size_t entry_size() const { return key_length_ + kNumberSize; }
  size_t capacity() const { return (kPageSize - kHeaderSize) / entry_size(); }
  char* entry(size_t i) const { return page_ + kHeaderSize + i * entry_size(); }
  void resize(size_t size) { store(page_, static_cast<uint32_t>(size)); }

  char* page_;
  size_t key_length_;
};

KeyTree::KeyTree(const Descriptor& file, size_t key_length, std::optional<Shape> shape,
                 size_t cached_pages)
    : pages_(file, cached_pages), key_length_(key_length), shape_(shape.value_or(Shape{})) {
  if (shape) return;
  // The first page is number 1, so page 0 stays free and a link of 0 can mean that there is no
  // next leaf.
  add_page();
  shape_.root = shape_.last_page;
}

std::optional<Slot> KeyTree::find(std::string_view key) {
  const Node leaf = to_read(leaf_of(key));
  const size_t i = leaf.count_up_to(key);
  return leaf.has_before(i, key) ? std::optional(leaf.number(i - 1)) : std::nullopt;
}

std::optional<KeyTree::Entry> KeyTree::first_above(std::string_view key, bool or_equal) {
  Node leaf = to_read(leaf_of(key));
  size_t i = leaf.count_up_to(key);
  if (or_equal && leaf.has_before(i, key)) --i;
  // The key may lie above all that its leaf holds, or the leaf may be empty; either way the answer
  // is the first entry further along.
  for (; i == leaf.size(); i = 0) {
    if (leaf.link() == 0) return std::nullopt;
    leaf = to_read(leaf.link());
  }
  return Entry{leaf.key(i), leaf.number(i)};
}

void KeyTree::put(std::string_view key, Slot slot) {
  const auto split = put_below(shape_.root, shape_.levels_above_leaves, key, slot);
  if (!split) return;
  // The old root keeps the keys below the split, so it becomes the link, and the new page becomes
  // the only entry.
  Node root = add_page();
  root.set_link(shape_.root);
  root.insert(0, split->key, split->page);
  shape_.root = shape_.last_page;
  ++shape_.levels_above_leaves;
}

// Keys higher up stay as they are, for they still divide the leaves correctly without being
// present themselves.
void KeyTree::erase(std::string_view key) {
  Node leaf = to_change(leaf_of(key));
  const size_t i = leaf.count_up_to(key);
  if (leaf.has_before(i, key)) leaf.erase(i - 1);
}

// The shape comes back even when writing failed, so the caller has to ask `has_failed` before
// keeping it.
KeyTree::Shape KeyTree::flush() {
  pages_.flush();
  return shape_;
}

KeyTree::Node KeyTree::to_read(PageNumber page) { return {pages_.to_read(page), key_length_}; }

KeyTree::Node KeyTree::to_change(PageNumber page) { return {pages_.to_change(page), key_length_}; }

KeyTree::Node KeyTree::add_page() { return {pages_.add(++shape_.last_page), key_length_}; }

PageNumber KeyTree::leaf_of(std::string_view key) {
  PageNumber page = shape_.root;
  for (uint64_t level = shape_.levels_above_leaves; level > 0; --level) {
    const Node node = to_read(page);
    page = node.child_before(node.count_up_to(key));
  }
  return page;
}

// A node is split as soon as it is full, so there is always room for one more entry.
std::optional<KeyTree::Split> KeyTree::put_below(PageNumber page, uint64_t level,
                                                 std::string_view key, Slot slot) {
  Node node = to_read(page);
  const size_t i = node.count_up_to(key);
  if (level > 0) {
    const auto below = put_below(node.child_before(i), level - 1, key, slot);
    if (!below) return std::nullopt;
    // The new page goes right after the child it was split from, whose place `i` still marks, as
    // the call below changes only lower levels.
    to_change(page).insert(i, below->key, below->page);
  } else if (node.has_before(i, key)) {
    to_change(page).set_number(i - 1, slot);
  } else {
    to_change(page).insert(i, key, slot);
  }
  return node.is_full() ? std::optional(split(node, level == 0)) : std::nullopt;
}

KeyTree::Split KeyTree::split(Node& node, bool is_leaf) {
  Node upper = add_page();
  node.move_upper_half_to(upper);
  // The key is copied because the erasure below overwrites it in the page.
  Split split{std::string(upper.key(0)), shape_.last_page};
  if (is_leaf) {
    // A leaf keeps the key that goes up: A, B, C, D becomes A, B and C, D, with C above. The upper
    // leaf must take over the old link before the lower one is pointed at it.
    upper.set_link(node.link());
    node.set_link(split.page);
  } else {
    // Higher up the key leaves the node: the same four become A, B and D, with C above and C's
    // page as the link before D.
    upper.set_link(upper.number(0));
    upper.erase(0);
  }
  return split;
}

}  // namespace qort
