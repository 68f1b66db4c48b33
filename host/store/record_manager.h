// The record manager: keyed files of fixed-length records, all in one SQLite database that any
// number of record managers, in one process or in many, may share. Readers never wait. Writers
// take turns, and a transaction holds the turn from its begin to its end.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/program.h"
#include "host/store/position_blocks.h"

namespace qort {

class RecordManager {
 public:
  // Opens the database, making it if need be. On failure gives null, and the reason in `problem`.
  // A writer that has waited `writer_patience` for its turn answers `locked`.
  static std::unique_ptr<RecordManager> open(const std::filesystem::path& database,
                                             std::chrono::milliseconds writer_patience,
                                             std::string& problem);
  explicit RecordManager(std::unique_ptr<Database> database) : database_(std::move(database)) {}
  RecordManager(const RecordManager&) = delete;
  RecordManager& operator=(const RecordManager&) = delete;
  // Rolls back an open transaction.
  ~RecordManager() { abort_transaction(); }

  // After a failed sync, every operation answers `io_error`, or false, and does nothing.
  bool is_stopped() const { return database_->is_stopped(); }
  // Where a failure that stops the record manager is told: standard error, unless replaced.
  void tell_failures_to(std::function<void(std::string_view)> tell) {
    database_->tell_failures_to(std::move(tell));
  }

  bool exists(std::string_view suite_path);
  // Whether there was such a file and is no more. Its handles then answer `must_reopen`.
  bool remove(std::string_view suite_path);
  // Answers `file_exists` rather than replace a file.
  Status create(std::string_view suite_path, const FileLayout& layout);

  // Opens a file for the host's own use, or for a caller who holds it through a position block.
  // Either way what was open there before is closed, even if the file is not found.
  Status open_file(std::string_view suite_path, std::optional<Handle>& handle);
  Status open_file(std::string_view suite_path, PositionBlock& block);
  Status close_file(PositionBlock& block);
  PositionBlocks& blocks() { return blocks_; }

  // An end that fails has rolled back. A roll-back undoes writes and removals, but the files that
  // the transaction created stay, empty.
  Status begin_transaction() { return database_->begin(); }
  Status end_transaction();
  Status abort_transaction();

 private:
  Status find(std::string_view suite_path, StoredFile& file);

  std::unique_ptr<Database> database_;
  Catalog catalog_{*database_};
  Records records_{*database_, catalog_};
  PositionBlocks blocks_{catalog_, records_};
};

// `_BTRV` and `TRANSAC`. The record manager must outlive their calls.
Programs record_manager_programs(RecordManager& manager);

}  // namespace qort
