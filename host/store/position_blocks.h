// The handles that callers hold through their position blocks.
#pragma once

#include <unordered_map>

#include "host/store/handle.h"

namespace qort {

// A block may be moved, or overwritten without a close, and neither can be seen from here. So the
// number of handles is capped: beyond the cap the one longest unused is dropped, and should its
// block turn up after all, it is open as before but has no position.
class PositionBlocks {
 public:
  static constexpr size_t kMostHandles = 1024;

  PositionBlocks(Catalog& catalog, Records& records);

  void open(PositionBlock& block, const StoredFile& file);
  // Null for a blank, closed or stale block.
  Handle* find(const PositionBlock& block);
  Status close(PositionBlock& block);

  void note_removal(int64_t file);

 private:
  // What an open block begins with.
  struct Ticket {
    uint64_t issuer;
    uint64_t serial;
    int64_t file;
  };
  struct Held {
    Handle handle;
    uint64_t last_use;
  };

  static Ticket ticket_in(const PositionBlock& block);
  Handle& hold(uint64_t serial, const StoredFile& file);
  void drop_longest_unused();

  Catalog& catalog_;
  Records& records_;
  std::unordered_map<uint64_t, Held> held_;  // by serial
  uint64_t issuer_ = 0;                      // tells our blocks from those of another run
  uint64_t clock_ = 0;
  uint64_t highest_dropped_ = 0;
};

}  // namespace qort
