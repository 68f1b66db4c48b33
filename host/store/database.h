// One connection to the database that holds every record-manager file: its schema, its
// transactions, and a cheap way to tell that a file has not changed.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "host/files/descriptor.h"
#include "host/store/statement.h"

namespace qort {

// The name of a database that is private to its connection and gone with it.
constexpr std::string_view kInMemory = ":memory:";

class Database {
 public:
  // While a file's version stays the same, nobody has written to it: neither this connection nor
  // any other. No version is 0.
  using Version = uint64_t;

  // Opens the database, making it if need be. On failure gives null, and the reason in `problem`.
  static std::unique_ptr<Database> open(const std::filesystem::path& path,
                                        std::chrono::milliseconds writer_patience,
                                        std::string& problem);
  // Takes over a connection that `open` has yet to set up.
  explicit Database(sqlite3* connection) : connection_(connection, sqlite3_close) {}

  Statement statement(const char* sql) const { return {connection_.get(), sql}; }

  // Takes no lock and makes no system call, unless someone has committed since the last call.
  Version version(int64_t file);
  // The same for what no write through this connection changes: it moves on only when another
  // connection commits, or this one rolls back.
  Version version_of_others();

  // A begin waits for the turn to write, and holds it until the commit or the roll-back.
  Status begin();
  Status commit();
  Status roll_back();
  bool in_transaction() const { return in_transaction_; }
  uint64_t transactions_begun() const { return transactions_begun_; }

  // Carries out `change`, which writes to `file` alone, in the open transaction, or else in one of
  // its own. A change that refuses must itself leave things as they were. One that breaks down
  // halfway loses the transaction: every further write in it fails, and so does its commit.
  template <class Change>
  Status write(int64_t file, Change change) {
    note_write(file);
    if (in_transaction_) return is_lost() ? Status::io_error : survive(change());
    if (const Status status = begin(); status != Status::ok) return status;
    const Status status = change();
    if (status == Status::ok) return commit();
    roll_back();
    return status;
  }

 private:
  static int wait_for_turn(void* database, int attempts);
  void give_way() const;
  int execute(const char* sql);
  int set_up();
  int watch_commits();
  bool is_lost() const { return sqlite3_get_autocommit(connection_.get()) != 0; }
  Status survive(Status outcome);
  void note_write(int64_t file);
  void notice_others_commits();
  void change_every_version() { floor_ = ++changes_; }

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  Statement begin_ = statement("BEGIN IMMEDIATE");
  Statement commit_ = statement("COMMIT");
  Statement roll_back_ = statement("ROLLBACK");
  Statement data_version_ = statement("PRAGMA data_version");
  std::chrono::milliseconds patience_{};
  std::chrono::steady_clock::time_point waiting_since_;
  // Writers that have waited long hold a shared lock on this empty file.
  Descriptor queue_;
  enum class Place { none, waiting, queued } place_ = Place::none;  // of a begin under way
  const volatile uint64_t* last_commit_ = nullptr;

  // A version is the later of the file's last write through this connection and `floor_`, which a
  // roll-back and a commit of another connection raise. Both count `changes_`.
  uint64_t changes_ = 1;
  uint64_t floor_ = 1;
  std::unordered_map<int64_t, uint64_t> last_write_;  // by file
  // The header of the write-ahead log's index when SQLite's data version, which only another
  // connection's commit changes, was last read; and that version.
  std::array<uint64_t, 6> seen_commit_{};
  int64_t seen_data_version_ = 0;
  uint64_t transactions_begun_ = 0;
  bool in_transaction_ = false;
};

}  // namespace qort
