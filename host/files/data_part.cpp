/*
 * Keeps fixed-length records in a file, where a slot's number times the length of a line gives its
 * place. Opening for writing takes the lock but counts nothing, so `examine` must set the size
 * before a scan, or before an append to a file that has records. Reads and writes share one line
 * buffer, and a failed append is undone through `cut_to`.
 */
#include "host/files/data_part.h"

#include <fcntl.h>

#include <chrono>
#include <thread>

namespace qort {
namespace {

constexpr size_t kScanBlockSize = 256 << 10;
constexpr std::string_view kVoidLineEnd = "\r\x18";

// Writers of a shared file hold it for one record, so a short wait is enough.
bool wait_for_turn(const Descriptor& file) {
  constexpr int kAttempts = 250;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (file.lock_exclusive()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Leaves out O_TRUNC even for output: another writer may still be using the file, so `open`
// empties it only once it holds the lock.
int open_flags(vermalia_open_mode mode) {
  if (mode == VERMALIA_OPEN_INPUT) return O_RDONLY;
  return mode == VERMALIA_OPEN_OUTPUT ? O_RDWR | O_CREAT : O_RDWR;
}

}  // namespace

DataPart::DataPart(size_t record_length)
    : record_length_(record_length), line_(record_length + kLineEnd.size(), ' ') {}

FileStatus DataPart::open(const RootFolder& root, const std::string& place,
                          vermalia_open_mode mode) {
  Opened opened = root.open_file(place, open_flags(mode));
  if (!opened) return failure_of(opened.refusal);
  file_ = std::move(opened.file);
  if (mode == VERMALIA_OPEN_INPUT) return VERMALIA_FILE_OK;
  if (!wait_for_turn(file_)) return VERMALIA_FILE_FAILED;
  if (mode == VERMALIA_OPEN_UPDATE) return VERMALIA_FILE_OK;
  // File systems rush an emptied file to the disk at its next close, so that close comes at once.
  return ok_if(root.open_file(place, O_WRONLY | O_TRUNC).file.close());
}

std::optional<FileVersion> DataPart::examine() {
  const auto version = file_.version();
  // The division drops an unfinished last line: 250 bytes in lines of 100 make 2 slots, and the
  // next append starts at byte 200, over the remains.
  if (version) size_ = static_cast<Slot>(version->size / line_.size());
  return version;
}

bool DataPart::scan(const std::function<void(Slot, std::string_view)>& visit) const {
  const auto slots_in_block = static_cast<Slot>(kScanBlockSize / line_.size() + 1);
  std::string block;
  for (Slot slot = 0; slot < size_;) {
    block.resize(offset_of(std::min(slots_in_block, size_ - slot)));
    if (!file_.read_at(offset_of(slot), block)) return false;
    for (std::string_view rest = block; !rest.empty(); rest.remove_prefix(line_.size())) {
      const std::string_view line_end = rest.substr(record_length_, kLineEnd.size());
      if (line_end != kLineEnd && line_end != kVoidLineEnd) return false;
      visit(slot++, rest.substr(0, line_end == kLineEnd ? record_length_ : 0));
    }
  }
  return true;
}

std::optional<std::string_view> DataPart::read(Slot slot) {
  const Bytes record = Bytes(line_).first(record_length_);
  if (!file_.read_at(offset_of(slot), record)) return std::nullopt;
  return as_text(record);
}

bool DataPart::write(Slot slot, std::string_view record) {
  put_text(line_, record);
  put_text(Bytes(line_).last(kLineEnd.size()), kLineEnd);
  return file_.write_at(offset_of(slot), line_);
}

// With lines of 100 bytes and pages of 4,096, slot 39 would end at 4,000 and fit, but slot 40
// would end at 4,100 and cross.
bool DataPart::lies_in_one_page(Slot slot) const {
  return offset_of(slot) % kPageSize + line_.size() <= kPageSize;
}

bool DataPart::make_void(Slot slot) {
  return file_.write_at(offset_of(slot) + record_length_, kVoidLineEnd);
}

bool DataPart::append(std::string_view record) {
  if (!write(size_, record)) {
    cut_to(size_);
    return false;
  }
  ++size_;
  return true;
}

bool DataPart::cut_to(Slot size) {
  // Compares the real length, not `size_`, so that part of a line left by a failed append goes
  // too. `size` must not pass the end, or the file would grow with zeros.
  const auto version = file_.version();
  const bool is_cut =
      version && (version->size == offset_of(size) || file_.resize(offset_of(size)));
  if (is_cut) size_ = size;
  return is_cut;
}

}  // namespace qort
