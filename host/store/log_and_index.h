// SQLite keeps a log and an index beside the database, `-wal` and `-shm`, and makes and opens them
// itself, by their paths. Whoever else may write the database's folder may have put something in
// their place: a link, a second name of another user's file, a FIFO or a folder. And SQLite makes a
// missing one with the umask's permissions before it gives it the database's, so that a user who
// opens it in between may only read it, and SQLite then goes on with a store that cannot be
// written. So SQLite's own opens of these two files are made here, on what SQLite itself opens,
// as the host opens its own files beside the database: see `open_beside`. So are those of the
// journal, `-journal`, which SQLite writes while it makes a new store, and there any member may
// give a file of another's its name between SQLite's removal of a stale one and its open. So are
// those of the database itself, which SQLite is given by a path without links, but which a member
// may give a second name and take it away again.
#pragma once

#include <optional>
#include <string>

namespace qort {

// While one stands, every open that SQLite makes of the database that it was given by the path
// `database`, or of its log, index or journal, follows no link and opens only a regular file,
// which, when it is written, its name holds once it is open, with no other name. The log and the
// index are opened for reading and writing, and a missing one is made whole, with the database's
// permission bits and group, and, when root makes it, its owner; a missing database is made as
// SQLite asks. What is refused SQLite cannot open at all: see `OpenAttempt`.
//
// SQLite reaches its files through one call of its unix file systems, which the first guard
// replaces for the whole process and for good: see docs/hosting.md.
class GuardedLogAndIndex {
 public:
  explicit GuardedLogAndIndex(std::string database);
  GuardedLogAndIndex(const GuardedLogAndIndex&) = delete;
  GuardedLogAndIndex& operator=(const GuardedLogAndIndex&) = delete;
  ~GuardedLogAndIndex();

 private:
  std::string database_;
};

// Why SQLite could not open a guarded file.
struct OpenRefusal {
  std::string file;
  int error = 0;       // as errno gives it, or 0 when what lies there was refused
  std::string reason;  // names the file and says why
};

// One attempt of this thread to open a store, while it stands. It starts with nothing recorded,
// and it keeps the refusal of the last guarded open that failed, unless a later one succeeded.
// SQLite recovers from some refusals: it falls back to reading only, it retries an interrupted
// open, and it takes a journal that it cannot open for one that it must roll the store back from.
// What then ends the open is of another kind, and SQLite says what it was.
class OpenAttempt {
 public:
  OpenAttempt();
  OpenAttempt(const OpenAttempt&) = delete;
  OpenAttempt& operator=(const OpenAttempt&) = delete;
  ~OpenAttempt();

  // The refusal that ended the attempt, when SQLite answered it with `result`: only a file that
  // it could not open ends it so.
  const OpenRefusal* refusal_behind(int result) const;

 private:
  friend struct GuardedOpens;
  OpenAttempt* outer_;
  std::optional<OpenRefusal> refusal_;
};

}  // namespace qort
