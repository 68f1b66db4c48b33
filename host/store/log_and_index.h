// SQLite keeps a log and an index beside the database, `-wal` and `-shm`, and makes and opens them
// itself, by their paths. Whoever else may write the database's folder may have put something in
// their place: a link, a second name of another user's file, a FIFO or a folder. And SQLite makes a
// missing one with the umask's permissions before it gives it the database's, so that a user who
// opens it in between may only read it, and SQLite then goes on with a store that cannot be
// written. So SQLite's own opens of these two files are made here, on what SQLite itself opens,
// as the host opens its own files beside the database: see `open_beside`. So are those of the
// journal, `-journal`, which SQLite writes while it makes a new store, and there any member may
// give a file of another's its name between SQLite's removal of a stale one and its open.
#pragma once

#include <optional>
#include <string>

namespace qort {

// While one stands, every open that SQLite makes of the log or the index of the database that it
// was given by the path `database` follows no link, opens only a regular file with a single name,
// for reading and writing, and makes a missing one whole, with the database's permission bits and
// group, and, when root makes it, its owner. What is refused SQLite cannot open at all: see
// `log_failure`.
class GuardedLogAndIndex {
 public:
  explicit GuardedLogAndIndex(std::string database);
  GuardedLogAndIndex(const GuardedLogAndIndex&) = delete;
  GuardedLogAndIndex& operator=(const GuardedLogAndIndex&) = delete;
  ~GuardedLogAndIndex();

 private:
  std::string database_;
};

// Why SQLite could not open a guarded log or index in this thread, the first time since the last
// call, if it could not.
struct LogFailure {
  std::string file;
  int error = 0;       // as errno gives it, or 0 when what lies there was refused
  std::string reason;  // names the file and says why
};
std::optional<LogFailure> log_failure();

}  // namespace qort
