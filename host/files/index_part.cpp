/*
 * Decides whether a saved key tree can be used again, by a seal kept in front of the tree's pages.
 * A reader holds a shared lock on the file it believes, and otherwise works on pages of its own. A
 * writer takes an exclusive lock and blanks the seal before its tree changes a page; the seal is
 * set again after the last change.
 */
#include "host/files/index_part.h"

#include <fcntl.h>

#include <array>
#include <bit>
#include <filesystem>
#include <type_traits>

namespace qort {
namespace {

constexpr uint64_t kLargestSmallFile = 64 << 10;

using BootId = std::array<char, 32>;

// Its bytes go to the start of page 0, which the tree leaves free. A blank seal matches nothing,
// since its data size of 0 is never that of a file above the small ones.
struct Seal {
  BootId boot;
  FileVersion data;
  uint64_t record_length;
  uint64_t key_length;
  KeyTree::Shape shape;

  bool is_for_the_same_as(const Seal& other) const {
    return boot == other.boot && data == other.data && record_length == other.record_length &&
           key_length == other.key_length;
  }
};
// Padding would have no set value in the bytes that are written.
static_assert(std::has_unique_object_representations_v<Seal>);

using SealBytes = std::array<char, sizeof(Seal)>;

const std::optional<BootId>& this_boot() {
  static const std::optional<BootId> kBoot = []() -> std::optional<BootId> {
    BootId id{};
    if (!Descriptor("/proc/sys/kernel/random/boot_id", O_RDONLY).read_at(0, id)) return {};
    return id;
  }();
  return kBoot;
}

bool is_small(const FileVersion& data) { return data.size <= kLargestSmallFile; }

// Nothing for a file whose index is not to be saved.
std::optional<Seal> seal_for(const FileVersion& data, const vermalia_file_layout& layout) {
  if (is_small(data) || !this_boot()) return std::nullopt;
  return Seal{*this_boot(), data, layout.record_length, layout.key_length};
}

bool write_seal(const Descriptor& file, const Seal& seal) {
  auto bytes = std::bit_cast<SealBytes>(seal);
  return file.write_at(0, vermalia::as_text(bytes));
}

}  // namespace

IndexPart::IndexPart(const RootFolder& root, std::string place, const vermalia_file_layout& layout)
    : root_(root),
      place_(std::move(place)),
      folder_(std::filesystem::path(place_).parent_path()),
      layout_(layout) {}

std::optional<KeyTree::Shape> IndexPart::open_to_read(const FileVersion& data) {
  file_.close();
  if (is_small(data)) return std::nullopt;
  file_ = root_.open_file(place_, O_RDONLY).file;
  // The lock is not waited for, so a writer at work sends the reader elsewhere. Held on, it makes
  // a later writer replace the file instead of changing these pages.
  if (const auto shape = file_.lock_shared() ? sealed_shape(data) : std::nullopt) return shape;
  file_ = open_nameless();
  return std::nullopt;
}

std::optional<KeyTree::Shape> IndexPart::open_to_write(const FileVersion& data) {
  file_ = root_.open_file(place_, O_RDWR | O_CREAT).file;
  const auto found = file_.lock_exclusive() ? file_.version() : std::nullopt;
  if (found && found->size == 0) return std::nullopt;
  if (const auto shape = found ? sealed_shape(data) : std::nullopt) {
    if (write_seal(file_, {})) return shape;
  }
  // A reader may still be using the old pages, so they are left to it.
  root_.remove(place_);
  // `O_EXCL` refuses a file that another process has made since the removal.
  file_ = root_.open_file(place_, O_RDWR | O_CREAT | O_EXCL).file;
  if (!file_.lock_exclusive()) file_ = open_nameless();
  return std::nullopt;
}

void IndexPart::seal(KeyTree& tree, const FileVersion& data) const {
  auto seal = seal_for(data, layout_);
  if (!seal) return;
  // The pages go out before the seal that vouches for them.
  seal->shape = tree.flush();
  if (!tree.has_failed()) write_seal(file_, *seal);
}

Descriptor IndexPart::open_nameless() const {
  return root_.open_file(folder_, O_RDWR | O_TMPFILE).file;
}

std::optional<KeyTree::Shape> IndexPart::sealed_shape(const FileVersion& data) const {
  const auto wanted = seal_for(data, layout_);
  SealBytes bytes{};
  if (!wanted || !file_.read_at(0, bytes)) return std::nullopt;
  const auto found = std::bit_cast<Seal>(bytes);
  const auto version = file_.version();
  // Pages count from 0, so a last page of 9 means ten pages in the file.
  const bool is_whole = version && version->size == (found.shape.last_page + 1) * kPageSize;
  return is_whole && found.is_for_the_same_as(*wanted) ? std::optional(found.shape) : std::nullopt;
}

}  // namespace qort
