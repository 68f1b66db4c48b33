// One connection to the database that holds every record-manager file: its schema, its
// transactions, and a cheap way to tell that it has not changed.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "host/files/descriptor.h"
#include "host/store/statement.h"

namespace qort {

// The name of a database that is private to its connection and gone with it.
constexpr std::string_view kInMemory = ":memory:";

class Database {
 public:
  // While two versions are equal, nobody has written: neither this connection nor any other.
  struct Version {
    std::array<uint64_t, 6> last_commit{};
    uint64_t own_writes = 0;

    friend bool operator==(const Version&, const Version&) = default;
  };

  // Opens the database, making it if need be. On failure gives null, and the reason in `problem`.
  static std::unique_ptr<Database> open(const std::filesystem::path& path,
                                        std::chrono::milliseconds writer_patience,
                                        std::string& problem);
  // Takes over a connection that `open` has yet to set up.
  explicit Database(sqlite3* connection) : connection_(connection, sqlite3_close) {}

  Statement statement(const char* sql) const { return {connection_.get(), sql}; }

  // Takes no lock and makes no system call.
  Version version() const;

  // A begin waits for the turn to write, and holds it until the commit or the roll-back.
  Status begin();
  Status commit();
  Status roll_back();
  bool in_transaction() const { return in_transaction_; }
  uint64_t transactions_begun() const { return transactions_begun_; }

  // Carries out `change` in the open transaction, or else in one of its own. A change that refuses
  // must itself leave things as they were. One that breaks down halfway loses the transaction:
  // every further write in it fails, and so does its commit.
  template <class Change>
  Status write(Change change) {
    ++own_writes_;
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

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  Statement begin_ = statement("BEGIN IMMEDIATE");
  Statement commit_ = statement("COMMIT");
  Statement roll_back_ = statement("ROLLBACK");
  std::chrono::milliseconds patience_{};
  std::chrono::steady_clock::time_point waiting_since_;
  // Writers that have waited long hold a shared lock on this empty file.
  Descriptor queue_;
  enum class Place { none, waiting, queued } place_ = Place::none;  // of a begin under way
  const volatile uint64_t* last_commit_ = nullptr;
  uint64_t own_writes_ = 1;  // so that no version equals a new `Version`
  uint64_t transactions_begun_ = 0;
  bool in_transaction_ = false;
};

}  // namespace qort
