// One prepared SQLite statement, whose outcome is a record-manager status.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "host/program.h"
#include "schema/record_manager.h"

namespace qort {

inline Status status_of(int sqlite_result) {
  switch (sqlite_result) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Status::ok;
    case SQLITE_BUSY:
      return Status::locked;
    case SQLITE_FULL:
      return Status::disk_full;
    default:
      return Status::io_error;
  }
}

// Prepared at first use. Parameters are integers and runs of bytes. A statement is always reset
// before its call returns, so no snapshot of the database stays open.
class Statement {
 public:
  Statement(sqlite3* connection, const char* sql) : connection_(connection), sql_(sql) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(prepared_); }

  // Calls `visit` for each row, for as long as it answers true.
  template <class Visit, class... Parameters>
  Status each_row(Visit visit, const Parameters&... parameters) {
    if (const Status status = prepare(); status != Status::ok) return status;
    [[maybe_unused]] int place = 0;
    (bind(++place, parameters), ...);
    const Reset reset{prepared_};
    int result = sqlite3_step(prepared_);
    while (result == SQLITE_ROW && visit()) result = sqlite3_step(prepared_);
    return status_of(result);
  }

  // Calls `visit` for the first row. Answers `when_none` if there is no row.
  template <class Visit, class... Parameters>
  Status first_row(Status when_none, Visit visit, const Parameters&... parameters) {
    Status found = when_none;
    const Status status = each_row(
        [&] {
          found = visit();
          return false;
        },
        parameters...);
    return status == Status::ok ? found : status;
  }

  template <class... Parameters>
  Status run(const Parameters&... parameters) {
    return each_row([] { return true; }, parameters...);
  }

  // Runs a write. Answers `when_none` if it touched no row.
  template <class... Parameters>
  Status change(Status when_none, const Parameters&... parameters) {
    const Status status = run(parameters...);
    return status == Status::ok && sqlite3_changes(connection_) == 0 ? when_none : status;
  }

  // The columns of the row being visited.
  int64_t integer(int column) const { return sqlite3_column_int64(prepared_, column); }
  std::string_view bytes(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(prepared_, column));
    return {data, static_cast<size_t>(sqlite3_column_bytes(prepared_, column))};
  }

 private:
  struct Reset {
    sqlite3_stmt* prepared;
    ~Reset() { sqlite3_reset(prepared); }
  };

  Status prepare() {
    if (prepared_) return Status::ok;
    return status_of(sqlite3_prepare_v2(connection_, sql_, -1, &prepared_, nullptr));
  }
  void bind(int place, int64_t number) { sqlite3_bind_int64(prepared_, place, number); }
  void bind(int place, std::string_view data) {
    sqlite3_bind_blob64(prepared_, place, data.data(), data.size(), SQLITE_STATIC);
  }

  sqlite3* connection_;
  const char* sql_;
  sqlite3_stmt* prepared_ = nullptr;
};

}  // namespace qort
