// The "idx" file beside a data part. It is only ever a saved copy of what the data part says.
//
// Its pages are believed only under a seal, which a writer breaks when it opens the file and sets
// again when it closes it. The seal names the very version of the data part, and this run of the
// machine, since nothing here is synced. A small file is indexed afresh at every open, which is
// quicker, and its index part stays empty.
#pragma once

#include <filesystem>
#include <optional>

#include "host/files/key_tree.h"
#include "vermalia/platform.h"

namespace qort {

class IndexPart {
 public:
  IndexPart(std::filesystem::path path, const vermalia_file_layout& layout)
      : path_(std::move(path)), layout_(layout) {}

  // Both give the saved tree when it can be believed. Otherwise `pages` is a place for a new one:
  // a writer's is the index part itself, a reader's is a file without a name.
  std::optional<KeyTree::Shape> open_to_read(const FileVersion& data);
  std::optional<KeyTree::Shape> open_to_write(const FileVersion& data);
  const Descriptor& pages() const { return file_; }

  // Saves a writer's tree. Should that fail, the index part is simply left unsealed.
  void seal(KeyTree& tree, const FileVersion& data) const;

 private:
  std::optional<KeyTree::Shape> sealed_shape(const FileVersion& data) const;

  std::filesystem::path path_;
  vermalia_file_layout layout_;
  Descriptor file_;
};

}  // namespace qort
