#include "monitoring/scan/collected_movements.h"

#include <algorithm>
#include <optional>
#include <random>

#include "monitoring/work_file_names.h"

namespace vermalia::scan {
namespace {

using M = CollectedMovement;

// Sorting these instead of the movements keeps the work within the processor's cache.
struct BatchEntry : Record<24> {
  static constexpr Group<0, IdentityDocument> owner{};
  static constexpr At<20, encoding::BigEndian<4>> place{};
};

std::vector<BatchEntry> in_order_of_owners(const std::vector<CollectedMovement>& batch) {
  std::vector<BatchEntry> entries(batch.size());
  for (int64_t place = 0; place < std::ssize(batch); ++place) {
    entries[place].set(BatchEntry::owner, batch[place][M::owner]);
    entries[place].set(BatchEntry::place, place);
  }
  std::ranges::sort(entries, {}, [](const BatchEntry& entry) { return entry.text(); });
  return entries;
}

// The random part keeps apart the files that one user makes in one hundredth of a second, be it in
// one scan or in two.
std::string new_path(const Context& context) {
  return work_file_path(context, concat('-', digits(std::random_device()(), 10), ".dat"));
}

}  // namespace

CollectedMovements::BatchFile::BatchFile(const RunUnit& unit, std::string path)
    : file(unit, "MOVTOS", std::move(path), record_file(CollectedMovement::kSize)) {}

Result<> CollectedMovements::BatchFile::advance() {
  const Reply read = file.read_next(next.bytes());
  has_next = static_cast<bool>(read);
  if (read.status() == Status::end_of_file) return {};
  return read;
}

CollectedMovements::CollectedMovements(const Context& context, size_t batch_size)
    : context_(context), batch_size_(batch_size) {
  batch_.reserve(batch_size);
}

Result<> CollectedMovements::add(const CollectedMovement& movement) {
  batch_.push_back(movement);
  return batch_.size() < batch_size_ ? Result<>() : write_batch();
}

Result<> CollectedMovements::rewind() {
  if (auto written = write_batch(); !written) return written;
  batch_.shrink_to_fit();
  for (BatchFile& batch : files_) {
    if (const Reply opened = batch.file.open_input(); !opened) return opened;
    if (auto read = batch.advance(); !read) return read;
  }
  return {};
}

Result<std::vector<CollectedMovement>> CollectedMovements::of_next_owner() {
  std::optional<IdentityDocument> owner;
  for (const BatchFile& batch : files_) {
    if (batch.has_next && (!owner || batch.next.text(M::owner) < owner->text())) {
      owner = batch.next[M::owner];
    }
  }
  std::vector<CollectedMovement> movements;
  for (BatchFile& batch : files_) {
    while (batch.has_next && batch.next[M::owner] == owner) {
      movements.push_back(batch.next);
      if (const auto read = batch.advance(); !read) return read.error();
    }
  }
  return movements;
}

Result<> CollectedMovements::write_batch() {
  if (batch_.empty()) return {};
  WorkFile& file = files_.emplace_back(context_.unit, new_path(context_)).file;
  if (const Reply opened = file.open_output(); !opened) return opened;
  for (const BatchEntry& entry : in_order_of_owners(batch_)) {
    const CollectedMovement& movement = batch_[entry[BatchEntry::place]];
    if (const Reply written = file.write(movement.text()); !written) return written;
  }
  batch_.clear();
  return file.close();
}

}  // namespace vermalia::scan
