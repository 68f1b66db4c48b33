// One connection to the database that holds every record-manager file: its schema, its
// transactions, and a cheap way to tell that a file has not changed.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/files/descriptor.h"
#include "host/store/handed_out_ids.h"
#include "host/store/sqlite_opens.h"
#include "host/store/statement.h"

namespace qort {

// The name of a database that is private to its connection and gone with it.
constexpr std::string_view kInMemory = ":memory:";

class Database {
 public:
  // This connection numbers the changes that it learns of: its own writes and roll-backs, and the
  // commits of others. Whatever is read after `now` is at least as new as that moment.
  using Moment = uint64_t;

  // Opens the database, making it if need be, for reading and writing. Whoever else may write its
  // folder may have put something in the place of the database or of a file beside it: a link at
  // the database is followed only when root or this process's effective user owns it, the files
  // beside it follow none, SQLite's log and index among them, and only regular files with a single
  // name are opened. A store that could only be read is opened again for a moment, since another
  // user's program may be about to make it writable. On failure gives null, and the reason in
  // `problem`.
  static std::unique_ptr<Database> open(const std::filesystem::path& path,
                                        std::chrono::milliseconds writer_patience,
                                        std::string& problem);
  // Takes over a connection that `open` has yet to set up.
  explicit Database(sqlite3* connection) : connection_(connection, sqlite3_close) {}
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Once a sync has failed, the disk may have dropped pages that it never wrote, and a later sync
  // that succeeds does not bring them back: nothing that was written since the last good one can
  // be trusted. So from then on no connection of this process to the database may read or write,
  // until it is opened anew after all of them are closed, and SQLite's recovery decides what
  // stands. This is told once, to `tell`, which is standard error unless replaced.
  bool is_stopped() const { return any_has_stopped() && has_stopped(); }
  // Whether any database of this process has stopped: while none has, this one look tells.
  static bool any_has_stopped() { return any_stopped_.load(std::memory_order_relaxed); }
  void tell_failures_to(std::function<void(std::string_view)> tell) { tell_ = std::move(tell); }

  Statement statement(const char* sql) const { return {connection_.get(), sql}; }

  // These take no lock and make no system call, unless someone has committed since the last call.
  // No moment is 0, so nothing is older than 0.
  Moment now() {
    notice_others_commits();
    return changes_;
  }
  // Whether anyone may have written to `file` since then.
  bool may_have_changed(int64_t file, Moment since) {
    notice_others_commits();
    return changes_ != since && (floor_ > since || last_write_[slot_of(file)] > since);
  }
  // Whether anything but a write through this connection may have changed the database since
  // then: a commit of another connection, or a roll-back.
  bool others_may_have_changed(Moment since) {
    notice_others_commits();
    return floor_ > since;
  }

  // A begin waits for the turn to write, and holds it until the commit or the roll-back.
  Status begin();
  Status commit();
  Status roll_back();
  bool in_transaction() const { return in_transaction_; }
  uint64_t transactions_begun() const { return transactions_begun_; }
  HandedOutIds& handed_out_ids() { return handed_out_ids_; }

  // Carries out `change`, which writes to `file` alone, in the open transaction, or else in one of
  // its own. A change that refuses must itself leave things as they were. One that breaks down
  // halfway loses the transaction: every further write in it fails, and so does its commit.
  template <class Change>
  Status write(int64_t file, Change change) {
    note_write(file);
    const bool is_alone = !in_transaction_;
    if (is_alone) {
      if (const Status begun = begin(); begun != Status::ok) return begun;
    } else if (is_lost()) {
      return Status::io_error;
    }
    const Status status = change();
    if (!is_alone) return survive(status);
    return status == Status::ok ? commit() : give_up(status);
  }

 private:
  // Opens it once, and says whether it could be opened only for reading.
  static std::unique_ptr<Database> open_once(const std::filesystem::path& path,
                                             const std::filesystem::path& link_free,
                                             std::string& problem, bool& is_read_only);
  // The host's own files beside the database, which `queue_` and `handed_out_ids_` keep open.
  bool open_files_beside(const DatabasePlace& place, std::string& problem);
  static int wait_for_turn(void* database, int attempts);
  static int checkpoint_when_due(void* database, sqlite3* connection, const char* name, int pages);
  bool has_stopped() const;
  // Rolls back the transaction of a write that failed with `outcome`, and answers that.
  Status give_up(Status outcome);
  // After a failure, of `what`.
  void stop_if_sync_failed(std::string_view what);
  void give_way() const;
  int execute(const char* sql);
  int set_up();
  int watch_commits();
  bool is_lost() const { return sqlite3_get_autocommit(connection_.get()) != 0; }
  Status survive(Status outcome);
  void note_write(int64_t file) { last_write_[slot_of(file)] = ++changes_; }
  static size_t slot_of(int64_t file) { return static_cast<uint64_t>(file) % kSlots; }
  // While the header of the index stays as it was, nobody has committed.
  void notice_others_commits() {
    if (!last_commit_) return;
    std::array<uint64_t, 6> header;
    bool is_seen = true;
    for (size_t i = 0; i < header.size(); ++i) {
      header[i] = last_commit_[i];
      is_seen &= header[i] == seen_commit_[i];
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    if (!is_seen) notice_commits(header);
  }
  void notice_commits(const std::array<uint64_t, 6>& header);
  void change_every_file() { floor_ = ++changes_; }

  // Outlives the connection, which SQLite may make its log and index for until it is closed.
  std::unique_ptr<GuardedStore> guard_;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  std::string path_;
  std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
  static inline std::atomic<bool> any_stopped_{false};
  std::function<void(std::string_view)> tell_;
  Statement begin_ = statement("BEGIN IMMEDIATE");
  Statement commit_ = statement("COMMIT");
  Statement roll_back_ = statement("ROLLBACK");
  Statement data_version_ = statement("PRAGMA data_version");
  std::chrono::milliseconds patience_{};
  std::chrono::steady_clock::time_point waiting_since_;
  // Writers that have waited long hold a shared lock on this empty file.
  Descriptor queue_;
  HandedOutIds handed_out_ids_;
  enum class Place { none, waiting, queued } place_ = Place::none;  // of a begin under way
  const volatile uint64_t* last_commit_ = nullptr;

  // The moment of the last change, and of the last that may have touched every file. The last
  // writes through this connection are kept by slot, not by file: a write then looks like one to
  // every file of its slot, which is safe, and rare since file ids are drawn at random.
  static constexpr size_t kSlots = 1024;
  Moment changes_ = 1;
  Moment floor_ = 1;
  std::array<Moment, kSlots> last_write_{};
  // The header of the write-ahead log's index when SQLite's data version, which only another
  // connection's commit changes, was last read; and that version.
  std::array<uint64_t, 6> seen_commit_{};
  int64_t seen_data_version_ = 0;
  uint64_t transactions_begun_ = 0;
  bool in_transaction_ = false;
};

}  // namespace qort
