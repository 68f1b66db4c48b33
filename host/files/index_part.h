// The "idx" file beside a data part. It is only ever a saved copy of what the data part says.
//
// Its pages are believed only under a seal, which a writer breaks when it opens the file and sets
// again when it closes it. The seal names the very version of the data part, and this run of the
// machine, since nothing here is synced. A small file is indexed afresh at every open, which is
// quicker, and its index part stays empty.
#pragma once

#include <optional>
#include <string>

#include "host/files/key_tree.h"
#include "host/files/root_folder.h"
#include "vermalia/platform.h"

namespace qort {

class IndexPart {
 public:
  // `place` is the index part's beneath `root`.
  IndexPart(const RootFolder& root, std::string place, const vermalia_file_layout& layout);

  // Both give the saved tree when it can be believed. Otherwise `pages` is a place for a new one:
  // a writer's is the index part itself, a reader's is a file without a name.
  std::optional<KeyTree::Shape> open_to_read(const FileVersion& data);
  std::optional<KeyTree::Shape> open_to_write(const FileVersion& data);
  const Descriptor& pages() const { return file_; }

  // Saves a writer's tree. Should that fail, the index part is simply left unsealed.
  void seal(KeyTree& tree, const FileVersion& data) const;

 private:
  std::optional<KeyTree::Shape> sealed_shape(const FileVersion& data) const;

  // A file without a name in the folder of the index part, for a reader's new pages.
  Descriptor open_nameless() const;

  const RootFolder& root_;
  std::string place_;
  std::string folder_;
  vermalia_file_layout layout_;
  Descriptor file_;
};

}  // namespace qort
