// SQLite makes and opens a store's files itself, by their paths: the database, its log and its
// index, `-wal` and `-shm`, and the journal, `-journal`, that it writes while it makes a new store.
// Whoever else may write the database's folder may have put something in their place: a link, a
// second name of another user's file, which it may take away again as the file is opened, a FIFO
// or a folder. A member may also give a file of another's the journal's name between SQLite's
// removal of a stale one and its open. And SQLite makes a missing log or index with the umask's
// permissions before it gives it the database's, so that a user who opens it in between may only
// read it, and SQLite then goes on with a store that cannot be written. Running as root, SQLite
// also gives a log, index or journal that it opens the database's owner and group, whether or not
// it made it. So SQLite's own opens of a store's files are made here, on what SQLite itself opens,
// by the rule of the host's own (see store_files.h), and SQLite changes none of those files.
#pragma once

#include <optional>
#include <string>

namespace qort {

// While one stands, every open that SQLite makes of the database that it was given by the path
// `database`, or of its log, index or journal, follows no link and opens only a regular file,
// which, when it is written, its name holds once it is open, with no other name. The log and the
// index are opened for reading and writing, and a missing one is made whole, with the database's
// permission bits and group, and, when root makes it, its owner; a missing database is made as
// SQLite asks. SQLite changes the owner, group or mode of none of them, so a file that is found
// keeps its own. What is refused SQLite cannot open at all: see `OpenAttempt`.
//
// SQLite opens its files, and changes their owners and modes, through calls of its unix file
// systems, which the first guard replaces for the whole process and for good: see docs/hosting.md.
class GuardedStore {
 public:
  explicit GuardedStore(std::string database);
  GuardedStore(const GuardedStore&) = delete;
  GuardedStore& operator=(const GuardedStore&) = delete;
  ~GuardedStore();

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
