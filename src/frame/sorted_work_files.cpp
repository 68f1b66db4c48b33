#include "frame/sorted_work_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace vermalia {
namespace {

// Sorting short copies of the keys instead of the records keeps the work within the processor's
// cache. Longer keys that agree in their copies are told apart in the batch itself.
constexpr size_t kCopiedKeyLength = 20;

struct SortEntry {
  std::array<char, kCopiedKeyLength> key;
  uint32_t place;
};

}  // namespace

SortedWorkFiles::Run::Run(const RunUnit& unit, const Layout& layout, std::string path)
    : file(unit, layout.name, std::move(path), record_file(layout.record_length)),
      next(layout.record_length, ' ') {}

Result<> SortedWorkFiles::Run::read_next() {
  const Reply read = file.read_next(next);
  has_next = static_cast<bool>(read);
  if (read.status() == Status::end_of_file) return {};
  return read;
}

SortedWorkFiles::SortedWorkFiles(const RunUnit& unit, const Layout& layout, Paths paths)
    : unit_(unit), layout_(layout), paths_(std::move(paths)) {
  batch_.reserve(layout.batch_size * layout.record_length);
}

Result<> SortedWorkFiles::open() {
  has_unwritten_run_ = true;
  return runs_.emplace_back(unit_, layout_, paths_(0)).file.open_output();
}

Result<> SortedWorkFiles::add(std::string_view record) {
  batch_.append(record);
  return batch_.size() < layout_.batch_size * layout_.record_length ? Result<>() : write_batch();
}

// Records that all fit in memory stay there. Otherwise the last batch goes the way of the others,
// and its memory is given back.
Result<> SortedWorkFiles::rewind() {
  if (runs_.size() == (has_unwritten_run_ ? 1 : 0)) {
    if (std::exchange(has_unwritten_run_, false)) {
      if (const Reply closed = runs_.back().file.close(); !closed) return closed;
    }
    sort_batch();
  } else if (!batch_.empty()) {
    if (auto written = write_batch(); !written) return written;
  }
  if (order_.empty()) std::string().swap(batch_);
  for (Run& run : runs_) {
    if (const Reply opened = run.file.open_input(); !opened) return opened;
    if (auto read = run.read_next(); !read) return read;
  }
  choose_next();
  return {};
}

std::optional<std::string_view> SortedWorkFiles::next() const {
  if (is_next_in_batch()) return held(order_[passed_in_batch_]);
  if (next_run_) return next_run_->next;
  return std::nullopt;
}

Result<> SortedWorkFiles::pass() {
  if (is_next_in_batch()) {
    ++passed_in_batch_;
    return {};
  }
  if (!next_run_) return {};
  auto read = next_run_->read_next();
  choose_next();
  return read;
}

Result<> SortedWorkFiles::write_batch() {
  if (!std::exchange(has_unwritten_run_, false)) {
    Run& run = runs_.emplace_back(unit_, layout_, paths_(runs_.size()));
    if (const Reply opened = run.file.open_output(); !opened) return opened;
  }
  WorkFile& file = runs_.back().file;
  sort_batch();
  for (const uint32_t place : order_) {
    if (const Reply written = file.write(held(place)); !written) return written;
  }
  batch_.clear();
  order_.clear();
  return file.close();
}

void SortedWorkFiles::sort_batch() {
  const size_t count = batch_.size() / layout_.record_length;
  const size_t copied = std::min(layout_.key_length, kCopiedKeyLength);
  std::vector<SortEntry> entries(count);
  for (uint32_t place = 0; place < count; ++place) {
    std::memcpy(entries[place].key.data(), held(place).data(), copied);
    entries[place].place = place;
  }
  const auto comes_before = [&](const SortEntry& one, const SortEntry& other) {
    if (const int order =
            std::string_view(one.key.data(), copied).compare({other.key.data(), copied})) {
      return order < 0;
    }
    if (layout_.key_length > copied) {
      if (const int order = key_of(held(one.place)).compare(key_of(held(other.place)))) {
        return order < 0;
      }
    }
    return one.place < other.place;
  };
  std::ranges::sort(entries, comes_before);
  order_.resize(count);
  std::ranges::transform(entries, order_.begin(), &SortEntry::place);
}

std::string_view SortedWorkFiles::held(size_t place) const {
  return std::string_view(batch_).substr(place * layout_.record_length, layout_.record_length);
}

// Equal keys go to the earliest file, since it holds the records that went in first.
void SortedWorkFiles::choose_next() {
  next_run_ = nullptr;
  for (Run& run : runs_) {
    if (run.has_next && (!next_run_ || key_of(run.next) < key_of(next_run_->next))) {
      next_run_ = &run;
    }
  }
}

// The batch went in last, so it gives way to a file on equal keys.
bool SortedWorkFiles::is_next_in_batch() const {
  if (passed_in_batch_ == order_.size()) return false;
  return !next_run_ || key_of(held(order_[passed_in_batch_])) < key_of(next_run_->next);
}

}  // namespace vermalia
