#include "host/store/sqlite_opens.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

#include "fields/text.h"
#include "host/store/store_files.h"

namespace qort {

// What the guarded opens of this thread tell the attempt that stands, if one does.
struct GuardedOpens {
  // The attempt of this thread that stands, if one does. A bare pointer, which needs no
  // destructor at the thread's end.
  static thread_local OpenAttempt* attempt;

  static void refused(OpenRefusal refusal) {
    if (attempt) attempt->refusal_ = std::move(refusal);
  }
  // The refusal of the open for writing that SQLite falls back from stands.
  static void refused_fallback(OpenRefusal refusal) {
    if (attempt && !attempt->refusal_) attempt->refusal_ = std::move(refusal);
  }
  static void opened() {
    if (attempt) attempt->refusal_.reset();
  }
  // Whether what lay at `file` was refused at its last open.
  static bool found_unfit(std::string_view file) {
    return attempt && attempt->refusal_ && attempt->refusal_->file == file &&
           attempt->refusal_->error == 0;
  }
};

thread_local OpenAttempt* GuardedOpens::attempt = nullptr;

namespace {

// SQLite's unix file systems make every open through this one call of theirs, and change a file's
// owner and mode through these, each of which a program may replace for the whole process and for
// good.
using OpenCall = int (*)(const char* path, int flags, int mode);
using OwnerCall = int (*)(int file, uid_t owner, gid_t group);
using ModeCall = int (*)(int file, mode_t mode);

// The log and the index, and the journal that SQLite writes while it makes a new store.
constexpr std::string_view kSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr std::string_view kJournal = kSuffixes[2];

// The databases whose files are guarded, and how many guards stand for each. SQLite names the
// files beside one by its path and a suffix.
struct Guarded {
  std::mutex lock;
  std::map<std::string, int, std::less<>> databases;
  std::atomic<OpenCall> system_open{nullptr};
  std::atomic<OwnerCall> system_fchown{nullptr};
  std::atomic<ModeCall> system_fchmod{nullptr};
};

// Never destroyed: a caller may close a store from an exit handler or a static destructor, and
// SQLite may open a file then.
Guarded& guarded() {
  static Guarded& all = *new Guarded;
  return all;
}

OpenRefusal refusal_of(const std::string& file, int error) {
  return {file, error, vermalia::concat(file, ": ", std::strerror(error))};
}

// Answers SQLite as the system would have failed, once the attempt is told.
int refuse(OpenRefusal refusal) {
  const int error = refusal.error == 0 ? EACCES : refusal.error;
  GuardedOpens::refused(std::move(refusal));
  errno = error;
  return -1;
}

// SQLite falls back to reading a file only where it could not open it for writing.
int refuse_fallback(const std::string& file) {
  GuardedOpens::refused_fallback(refusal_of(file, EACCES));
  errno = EACCES;
  return -1;
}

// Answers SQLite with the file opened at `file`, or else as the system would have failed.
int answer(Descriptor opened, const std::string& file, std::string refusal) {
  if (!opened) {
    return refuse(refusal.empty() ? refusal_of(file, errno)
                                  : OpenRefusal{file, 0, std::move(refusal)});
  }
  GuardedOpens::opened();
  return opened.release();
}

bool is_guarded(std::string_view database) {
  Guarded& all = guarded();
  const std::lock_guard lock(all.lock);
  return all.databases.contains(database);
}

// The suffix, when `path` is that of a guarded database's log, index or journal.
std::optional<std::string_view> guarded_suffix(std::string_view path) {
  for (const std::string_view suffix : kSuffixes) {
    if (path.ends_with(suffix) && is_guarded(path.substr(0, path.size() - suffix.size()))) {
      return suffix;
    }
  }
  return std::nullopt;
}

// SQLite opens the log or the index for reading and writing, making it if need be, and else falls
// back to reading it only: that is refused, since the store could not then be written.
int open_guarded(std::string_view database, std::string_view suffix, int flags) {
  const std::string file = vermalia::concat(database, suffix);
  // SQLite reads a journal alone to find out whether it must roll the store back, and still gives
  // it the store's owner when root runs it: so it is opened as one that is written, with one name.
  if (suffix == kJournal) flags = (flags & ~O_ACCMODE) | O_RDWR;
  if ((flags & O_ACCMODE) != O_RDWR) return refuse_fallback(file);
  std::string refusal;
  const auto place = find_database(database, database, refusal);
  Descriptor opened;
  if (place && (flags & O_CREAT) != 0) {
    opened = open_beside(*place, suffix, flags, refusal);
  } else if (place) {
    opened = open_store_file(file, flags, refusal);
  }
  return answer(std::move(opened), file, std::move(refusal));
}

OpenCall system_open() { return guarded().system_open.load(std::memory_order_acquire); }

// The guarded file that SQLite's last open on this thread was given, or -1. SQLite changes the
// owner or the mode only of the file that its last open on the thread has just given it.
thread_local int last_guarded = -1;

bool is_guarded_file(int file) { return file >= 0 && file == last_guarded; }

// SQLite opens the database for reading and writing, making it with its own permissions if need
// be, and falls back to reading it only where that open fails. It is opened as the files beside
// it are, and a missing one is made as SQLite asked. Where the system refuses an open with O_CREAT
// of another user's file in a sticky folder that a group may write (fs.protected_regular), a store
// that a member made is so opened all the same.
int open_database(const std::string& database, int flags, int mode) {
  if ((flags & O_ACCMODE) == O_RDONLY && GuardedOpens::found_unfit(database)) {
    return refuse_fallback(database);
  }
  std::string refusal;
  Descriptor opened = open_or_make(database, flags, refusal, [&](bool is_exclusive) {
    const Descriptor made(system_open()(database.c_str(), flags | O_EXCL, mode));
    return made || (!is_exclusive && errno == EEXIST);
  });
  return answer(std::move(opened), database, std::move(refusal));
}

int open_for_sqlite(const char* path, int flags, int mode) {
  last_guarded = -1;
  if (const auto suffix = guarded_suffix(path)) {
    const std::string_view file(path);
    return last_guarded =
               open_guarded(file.substr(0, file.size() - suffix->size()), *suffix, flags);
  }
  if (is_guarded(path)) return last_guarded = open_database(path, flags, mode);
  return system_open()(path, flags, mode);
}

// Running as root, SQLite gives a log, index or journal that it opens the database's owner and
// group, and, whoever runs it, it gives an empty one that it opens the mode that it asked for,
// whoever made the file: so a file of root's that a member moved there while nothing held the
// store would become the member's to read. The host has already given each guarded file that it
// made all that SQLite would (see open_beside), and one that it found keeps its own, so SQLite
// changes no guarded file. Every other file's change is handed on unchanged.
int change_owner_for_sqlite(int file, uid_t owner, gid_t group) {
  if (is_guarded_file(file)) return 0;
  return guarded().system_fchown.load(std::memory_order_acquire)(file, owner, group);
}

int change_mode_for_sqlite(int file, mode_t mode) {
  if (is_guarded_file(file)) return 0;
  return guarded().system_fchmod.load(std::memory_order_acquire)(file, mode);
}

// Keeps the unix file systems' call `name` in `system` and puts `ours` in its place.
template <typename Call>
void take_over(sqlite3_vfs* files, const char* name, std::atomic<Call>& system, Call ours) {
  system.store(reinterpret_cast<Call>(files->xGetSystemCall(files, name)),
               std::memory_order_release);
  files->xSetSystemCall(files, name, reinterpret_cast<sqlite3_syscall_ptr>(ours));
}

// SQLite's documents give the replacement of a system call to start-up: it is swapped without a
// lock, so no other thread may open an SQLite database at that moment, as docs/hosting.md tells
// callers. Once it is done, every open that is not a guarded store's is handed on unchanged. The
// open is taken over last, so that SQLite is given no guarded file whose changes are not the
// host's.
void take_over_sqlites_opens() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* const files = sqlite3_vfs_find("unix");
    Guarded& all = guarded();
    take_over(files, "fchown", all.system_fchown, &change_owner_for_sqlite);
    take_over(files, "fchmod", all.system_fchmod, &change_mode_for_sqlite);
    take_over(files, "open", all.system_open, &open_for_sqlite);
  });
}

}  // namespace

GuardedStore::GuardedStore(std::string database) : database_(std::move(database)) {
  take_over_sqlites_opens();
  Guarded& all = guarded();
  const std::lock_guard lock(all.lock);
  ++all.databases[database_];
}

GuardedStore::~GuardedStore() {
  Guarded& all = guarded();
  const std::lock_guard lock(all.lock);
  const auto found = all.databases.find(database_);
  if (--found->second == 0) all.databases.erase(found);
}

OpenAttempt::OpenAttempt() : outer_(std::exchange(GuardedOpens::attempt, this)) {}

OpenAttempt::~OpenAttempt() { GuardedOpens::attempt = outer_; }

const OpenRefusal* OpenAttempt::refusal_behind(int result) const {
  const bool is_unopened_file = (result & 0xff) == SQLITE_CANTOPEN;
  return is_unopened_file && refusal_ ? &*refusal_ : nullptr;
}

}  // namespace qort
