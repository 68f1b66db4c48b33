/*
 * Keeps a table of open handles, and writes into each caller's block a ticket by which its handle
 * is found again: a random issuer, a serial and the id of the file. One clock numbers both the
 * tickets and the uses of handles, so that a full table can drop the handle longest unused. When
 * the block of a dropped one turns up, its ticket alone is enough to make a new handle.
 */
#include "host/store/position_blocks.h"

#include <algorithm>

namespace qort {

PositionBlocks::PositionBlocks(Catalog& catalog, Records& records)
    : catalog_(catalog), records_(records) {
  sqlite3_randomness(sizeof issuer_, &issuer_);
}

void PositionBlocks::open(PositionBlock& block, const StoredFile& file) {
  const Ticket ticket{issuer_, ++clock_, file.id};
  hold(ticket.serial, file);
  std::memcpy(block.bytes().data(), &ticket, sizeof ticket);
}

Handle* PositionBlocks::find(const PositionBlock& block) {
  const Ticket ticket = ticket_in(block);
  if (ticket.issuer != issuer_) return nullptr;
  if (const auto found = held_.find(ticket.serial); found != held_.end()) {
    found->second.last_use = ++clock_;
    return &found->second.handle;
  }
  // A serial above all the dropped ones was closed, not dropped. With 40 as the highest dropped,
  // 57 gives null.
  if (ticket.serial > highest_dropped_) return nullptr;

  // A file that is gone leaves a handle without keys, on which every request fails as it should.
  // So does a stopped store, which is not read.
  StoredFile file{.id = ticket.file};
  if (!records_.is_stopped()) catalog_.find(ticket.file, file);
  return &hold(ticket.serial, file);
}

Status PositionBlocks::close(PositionBlock& block) {
  if (!find(block)) return Status::not_open;
  // The serial is read from the block, so this must come before the blanks.
  held_.erase(ticket_in(block).serial);
  block.fill(' ');
  return Status::ok;
}

void PositionBlocks::note_removal(int64_t file) {
  for (auto& [serial, held] : held_) held.handle.note_removal(file);
}

PositionBlocks::Ticket PositionBlocks::ticket_in(const PositionBlock& block) {
  Ticket ticket{};
  std::memcpy(&ticket, block.text().data(), sizeof ticket);
  return ticket;
}

Handle& PositionBlocks::hold(uint64_t serial, const StoredFile& file) {
  if (held_.size() == kMostHandles) drop_longest_unused();
  return held_.emplace(serial, Held{{records_, file}, ++clock_}).first->second.handle;
}

void PositionBlocks::drop_longest_unused() {
  const auto oldest =
      std::ranges::min_element(held_, {}, [](const auto& entry) { return entry.second.last_use; });
  // Handles go by last use, not by serial: dropping 9 after 40 must leave 40.
  highest_dropped_ = std::max(highest_dropped_, oldest->first);
  held_.erase(oldest);
}

}  // namespace qort
