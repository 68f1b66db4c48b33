/*
 * Maps the paths that programs use to places in the catalog, and opens what is found there as a
 * handle or through a position block. Operations on files and the ends of transactions first ask
 * whether the store has stopped, and if so leave the database alone. Once a transaction has ended,
 * the catalog is told what to do with the files created in it.
 */
#include "host/store/record_manager.h"

#include "host/paths.h"

namespace qort {

std::unique_ptr<RecordManager> RecordManager::open(const std::filesystem::path& database,
                                                   std::chrono::milliseconds writer_patience,
                                                   std::string& problem) {
  auto opened = Database::open(database, writer_patience, problem);
  return opened ? std::make_unique<RecordManager>(std::move(opened)) : nullptr;
}

bool RecordManager::exists(std::string_view suite_path) {
  if (is_stopped()) return false;
  StoredFile file;
  return find(suite_path, file) == Status::ok;
}

bool RecordManager::remove(std::string_view suite_path) {
  if (is_stopped()) return false;
  StoredFile file;
  // Handles are told only after the catalog has removed the file, so a removal that fails leaves
  // them usable.
  if (find(suite_path, file) != Status::ok || catalog_.remove(file) != Status::ok) return false;
  blocks_.note_removal(file.id);
  return true;
}

Status RecordManager::create(std::string_view suite_path, const FileLayout& layout) {
  if (is_stopped()) return Status::io_error;
  const auto place = map_path(suite_path);
  return place ? catalog_.create(*place, layout) : Status::invalid_path;
}

Status RecordManager::open_file(std::string_view suite_path, std::optional<Handle>& handle) {
  // Comes before the check for a stopped store, so that the handle is empty after every failure.
  handle.reset();
  if (is_stopped()) return Status::io_error;
  StoredFile file;
  const Status status = find(suite_path, file);
  if (status == Status::ok) handle.emplace(records_, file);
  return status;
}

Status RecordManager::open_file(std::string_view suite_path, PositionBlock& block) {
  if (is_stopped()) return Status::io_error;
  StoredFile file;
  const Status status = find(suite_path, file);
  // Must precede the open, whose new ticket overwrites the serial by which the old handle is
  // found. A block that was not open is no error here, so the answer is ignored.
  if (status != Status::invalid_path) blocks_.close(block);
  if (status == Status::ok) blocks_.open(block, file);
  return status;
}

Status RecordManager::close_file(PositionBlock& block) {
  return is_stopped() ? Status::io_error : blocks_.close(block);
}

Status RecordManager::end_transaction() {
  if (is_stopped()) return Status::io_error;
  // The commit may itself stop the store, so that is asked again below.
  const Status status = database_->commit();
  // A stopped store writes nothing: recovery decides whether the files that it created stand.
  if (status == Status::ok || is_stopped()) {
    catalog_.keep_created_files();
  } else {
    catalog_.restore_created_files();
  }
  return status;
}

Status RecordManager::abort_transaction() {
  if (is_stopped()) return Status::io_error;
  const Status status = database_->roll_back();
  // Answers `ok` only if both the roll-back and the restoring succeed. The destructor comes here
  // too, and ignores the answer.
  return status == Status::ok ? catalog_.restore_created_files() : status;
}

Status RecordManager::find(std::string_view suite_path, StoredFile& file) {
  const auto place = map_path(suite_path);
  return place ? catalog_.find(*place, file) : Status::invalid_path;
}

}  // namespace qort
