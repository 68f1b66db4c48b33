// Records under a unique key. The data part is the truth; the index only says where to look.

#include <filesystem>
#include <vector>

#include "host/files/data_part.h"
#include "host/files/index_part.h"
#include "host/files/local_file.h"

namespace qort {
namespace {

bool allows(vermalia_open_mode mode, vermalia_file_operation operation) {
  if (mode == VERMALIA_OPEN_OUTPUT) return operation == VERMALIA_FILE_WRITE;
  return mode == VERMALIA_OPEN_UPDATE || operation == VERMALIA_FILE_READ_NEXT ||
         operation == VERMALIA_FILE_READ || operation == VERMALIA_FILE_START;
}

class IndexedFile : public LocalFile {
 public:
  IndexedFile(const vermalia_file_layout& layout, vermalia_open_mode mode)
      : layout_(layout), mode_(mode), data_(layout.record_length) {}

  FileStatus open(const RootFolder& root, const std::string& place) override {
    std::string index_place = std::filesystem::path(place).replace_extension("idx");
    if (index_place == place) return VERMALIA_FILE_FAILED;
    if (const FileStatus status = data_.open(root, place, mode_)) return status;
    index_.emplace(root, std::move(index_place), layout_);
    return ok_if(load_keys());
  }

  FileStatus use(vermalia_file_operation operation, Bytes buffer) override {
    if (!allows(mode_, operation) || buffer.size() < layout_.record_length) {
      return VERMALIA_FILE_FAILED;
    }
    const Bytes record = buffer.first(layout_.record_length);
    if (is_writer()) return perform(operation, record);
    // Someone else may be writing. A search looks for that first; reading on finds out by itself.
    if (operation != VERMALIA_FILE_READ_NEXT && data_.examine() != version_) load_keys();
    const FileStatus status = perform(operation, record);
    return status == VERMALIA_FILE_FAILED && load_keys() ? perform(operation, record) : status;
  }

  FileStatus close() override {
    if (!is_writer()) return VERMALIA_FILE_OK;
    const auto version = data_.examine();
    if (version && is_sound()) index_->seal(*keys_, *version);
    return ok_if(data_.close() && !has_lost_a_change_);
  }

 private:
  bool is_writer() const { return mode_ != VERMALIA_OPEN_INPUT; }
  bool is_sound() const { return keys_ && !keys_->has_failed(); }
  std::string_view key_of(std::string_view record) const {
    return record.substr(0, layout_.key_length);
  }

  bool load_keys() {
    keys_.reset();
    version_ = data_.examine();
    if (!version_) return false;
    const auto saved =
        is_writer() ? index_->open_to_write(*version_) : index_->open_to_read(*version_);
    keys_.emplace(index_->pages(), layout_.key_length, saved);
    if (!saved && !rebuild_keys()) keys_.reset();
    return is_sound();
  }

  // A writer that was killed may have left part of a record at the end, or, half-way through a
  // change, a void slot or a key in two slots, of which the later counts. The next writer tidies
  // up.
  bool rebuild_keys() {
    std::vector<Slot> outdated;
    const bool is_readable = data_.scan([&](Slot slot, std::string_view record) {
      if (record.empty()) return outdated.push_back(slot);
      if (const auto earlier = keys_->find(key_of(record))) outdated.push_back(*earlier);
      keys_->put(key_of(record), slot);
    });
    if (!is_readable || !is_sound()) return false;
    if (!is_writer()) return true;
    std::ranges::sort(outdated, std::greater());
    return data_.cut_to(data_.size()) &&
           std::ranges::all_of(outdated, [&](Slot slot) { return vacate(slot); });
  }

  FileStatus perform(vermalia_file_operation operation, Bytes record) {
    FileStatus status = is_sound() ? dispatch(operation, record) : VERMALIA_FILE_FAILED;
    if (!is_sound()) status = VERMALIA_FILE_FAILED;
    if (status == VERMALIA_FILE_FAILED && !allows(VERMALIA_OPEN_INPUT, operation)) {
      has_lost_a_change_ = true;
    }
    return status;
  }

  FileStatus dispatch(vermalia_file_operation operation, Bytes record) {
    const std::string_view key = key_of(as_text(record));
    if (operation == VERMALIA_FILE_READ_NEXT) return read_next(record);
    if (operation == VERMALIA_FILE_START) return start(key);
    const auto slot = keys_->find(key);
    if (!is_sound()) return VERMALIA_FILE_FAILED;
    if (operation == VERMALIA_FILE_WRITE) {
      return slot ? VERMALIA_FILE_DUPLICATE : add(as_text(record));
    }
    if (!slot) return VERMALIA_FILE_NO_RECORD;
    if (operation == VERMALIA_FILE_READ) return read({key, *slot}, record);
    if (operation == VERMALIA_FILE_REWRITE) return rewrite(*slot, as_text(record));
    return operation == VERMALIA_FILE_DELETE ? erase({key, *slot}) : VERMALIA_FILE_FAILED;
  }

  // After a start that finds nothing, reading on finds nothing either.
  FileStatus start(std::string_view key) {
    position_ = key;
    is_position_read_ = false;
    return keys_->first_above(key, true) ? VERMALIA_FILE_OK : VERMALIA_FILE_NO_RECORD;
  }

  FileStatus read_next(Bytes record) {
    const auto next = keys_->first_above(position_, !is_position_read_);
    return next ? read(*next, record) : VERMALIA_FILE_END;
  }

  FileStatus read(KeyTree::Entry entry, Bytes record) {
    const auto stored = data_.read(entry.slot);
    if (!is_sound() || !stored || key_of(*stored) != entry.key) return VERMALIA_FILE_FAILED;
    position_ = entry.key;
    is_position_read_ = true;
    put_text(record, *stored);
    return VERMALIA_FILE_OK;
  }

  FileStatus add(std::string_view record) {
    if (!data_.append(record)) return VERMALIA_FILE_FAILED;
    keys_->put(key_of(record), data_.size() - 1);
    return VERMALIA_FILE_OK;
  }

  // Where the write could be torn, a whole copy goes to the end first, and moves in from there.
  FileStatus rewrite(Slot slot, std::string_view record) {
    if (data_.lies_in_one_page(slot)) return ok_if(data_.write(slot, record));
    if (!data_.append(record)) return VERMALIA_FILE_FAILED;
    return copy_last_to(slot) && data_.cut_to(data_.size() - 1) ? VERMALIA_FILE_OK : give_up();
  }

  FileStatus erase(KeyTree::Entry entry) {
    if (!vacate(entry.slot)) return give_up();
    keys_->erase(entry.key);
    return VERMALIA_FILE_OK;
  }

  // It is no longer known what the slots hold.
  FileStatus give_up() {
    keys_.reset();
    return VERMALIA_FILE_FAILED;
  }

  // The last record moves into the slot. It leaves the end only when its copy is on the disk, or
  // a power cut could take a record that nobody deleted.
  bool vacate(Slot slot) {
    const Slot last = data_.size() - 1;
    return (slot == last || (copy_last_to(slot) && data_.sync())) && data_.cut_to(last);
  }

  bool copy_last_to(Slot slot) {
    const auto last = data_.read(data_.size() - 1);
    const bool is_safe = last && (data_.lies_in_one_page(slot) || data_.make_void(slot));
    if (!is_safe || !data_.write(slot, *last)) return false;
    keys_->put(key_of(*last), slot);
    return true;
  }

  vermalia_file_layout layout_;
  vermalia_open_mode mode_;
  DataPart data_;
  std::optional<FileVersion> version_;  // of the data part, when the keys were loaded
  std::optional<IndexPart> index_;
  std::optional<KeyTree> keys_;
  std::string position_;  // the key at or after which reading goes on
  bool is_position_read_ = false;
  bool has_lost_a_change_ = false;
};

}  // namespace

std::unique_ptr<LocalFile> indexed_file(const vermalia_file_layout& layout,
                                        vermalia_open_mode mode) {
  const size_t longest_key = std::min(layout.record_length, KeyTree::kLongestKey);
  if (layout.key_length == 0 || layout.key_length > longest_key) return nullptr;
  return std::make_unique<IndexedFile>(layout, mode);
}

}  // namespace qort
