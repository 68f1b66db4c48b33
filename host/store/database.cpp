#include "host/store/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "host/files/root_folder.h"
#include "host/store/sqlite_opens.h"
#include "host/store/store_files.h"

namespace qort {
namespace {

using namespace std::chrono_literals;

// Processes that start on a new root at once wait for whichever of them makes the schema.
constexpr std::chrono::milliseconds kPatienceAtOpen = 1min;
constexpr auto kNap = 1ms;
// After so long, the other writers give way to a waiting one.
constexpr auto kLongWait = 10ms;
// A store that could only be read is opened again, for a while: another user's program may be
// about to give the log or the index that it has just made the store's permissions.
constexpr int kOpensOfAReadOnlyStore = 10;
constexpr auto kReadOnlyNap = 10ms;

constexpr const char* kSettings = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = FULL;
  PRAGMA cache_size = -8192;
  PRAGMA journal_size_limit = 16777216;
  PRAGMA temp_store = MEMORY;
)";

constexpr const char* kSchema = R"(
  BEGIN IMMEDIATE;
  CREATE TABLE IF NOT EXISTS files (
    id INTEGER PRIMARY KEY, place BLOB NOT NULL UNIQUE, description BLOB NOT NULL,
    key_numbers BLOB NOT NULL, last_erased INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY, file INTEGER, data BLOB);
  CREATE TABLE IF NOT EXISTS keys (entry BLOB PRIMARY KEY, record INTEGER) WITHOUT ROWID;
  COMMIT;
)";

// Reads the top of every tree, at a cost that does not grow with the data.
constexpr const char* kProbe = R"(
  SELECT max(id) FROM files;
  SELECT max(place) FROM files;
  SELECT max(id) FROM records;
  SELECT max(entry) FROM keys;
)";

// SQLite's own rule for checkpoints, which the host applies so as to hear of a failed sync.
constexpr int kCheckpointPages = 1000;

using Stop = std::shared_ptr<std::atomic<bool>>;

// Those of the databases of this process. Never destroyed: a caller may open or close a store
// from an exit handler or a static destructor.
struct Stops {
  std::mutex guard;
  std::map<std::string, std::weak_ptr<std::atomic<bool>>> of_databases;
};

// One for all the connections of this process to the database at `path`.
Stop stop_of(const std::filesystem::path& path) {
  static Stops& stops = *new Stops;
  std::error_code error;
  const std::string file = std::filesystem::weakly_canonical(path, error).string();
  const std::lock_guard lock(stops.guard);
  std::erase_if(stops.of_databases, [](const auto& known) { return known.second.expired(); });
  auto& known = stops.of_databases[file];
  Stop stop = known.lock();
  if (!stop) known = stop = std::make_shared<std::atomic<bool>>(false);
  return stop;
}

// What SQLite says of a failure, and the system's own reason where there is one.
std::string reason_for(sqlite3* connection, int result) {
  std::string reason = sqlite3_errstr(result);
  const int system_error = connection ? sqlite3_system_errno(connection) : 0;
  if (system_error != 0) reason += concat(" (", std::strerror(system_error), ")");
  return reason;
}

// Whether this process may use `file` so: its effective user decides, as it does for an open.
bool may(const std::filesystem::path& file, int mode) {
  return faccessat(AT_FDCWD, file.c_str(), mode, AT_EACCESS) == 0;
}

std::string cannot_write(const std::string& file, const std::string& why) {
  return concat("cannot open the database ", file, " for writing: ", why);
}

// SQLite opens a database for reading only when it may not write it, and says nothing. Its log and
// its index it never opens so: see GuardedStore.
std::optional<std::string> read_only_database(sqlite3* connection, const std::string& path) {
  if (sqlite3_db_readonly(connection, "main") != 1) return std::nullopt;
  return cannot_write(
      path, may(path, W_OK) ? "the system opened it for reading only" : std::strerror(errno));
}

// SQLite needs the folder to make and remove the log and the index. It tells a folder that it may
// not write only by a failure that does not say so, and not at all while another process holds the
// store, since the two files are then there: so the folder is checked first, every time.
std::optional<std::string> unwritable_folder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (path == kInMemory || may(folder, W_OK)) return std::nullopt;
  return concat("its folder ", folder.string(), " cannot be written: ", std::strerror(errno));
}

// SQLite makes a missing database with the umask's permissions. In a folder that its group may
// write, what the host makes is the group's to read and write, whatever the umask: so there the
// store is made first, empty, as the host makes its own files, and no member's umask shuts the
// others out of it, or out of the files beside it, which take its permissions. It is made without
// a name and then given its own, unless someone else has been first, so that a maker that is
// killed in between leaves no store that the group cannot write.
void make_in_a_shared_folder(const std::filesystem::path& database) {
  const RootFolder folder(database.parent_path());
  if (!folder || !folder.is_shared()) return;
  // Where the file system makes no file without a name, SQLite makes the store.
  const Opened made = folder.open_file("", O_RDWR | O_TMPFILE);
  if (made) give_name(made.file, database);
}

// SQLite takes a journal that it cannot open for one that it must roll the store back from, and
// waits for every other user of the store to leave before it tries: so what another user planted
// there is refused first, at once.
std::optional<std::string> planted_journal(const std::filesystem::path& database) {
  std::string refusal;
  open_store_file(database.string() + "-journal", O_RDWR, refusal);
  if (refusal.empty()) return std::nullopt;
  return refusal;
}

std::string cannot_open(const std::filesystem::path& database, std::string_view why) {
  return concat("cannot open the database ", database.string(), ": ", why);
}

bool is_failed_sync(int extended_result) {
  return extended_result == SQLITE_IOERR_FSYNC || extended_result == SQLITE_IOERR_DIR_FSYNC;
}

}  // namespace

std::unique_ptr<Database> Database::open(const std::filesystem::path& path,
                                         std::chrono::milliseconds writer_patience,
                                         std::string& problem) {
  if (auto folder = unwritable_folder(path)) {
    problem = cannot_open(path, *folder);
    return nullptr;
  }
  std::string refusal;
  const auto link_free = path == kInMemory ? std::optional(path) : link_free_path(path, refusal);
  if (!link_free) {
    problem = cannot_open(path, refusal);
    return nullptr;
  }
  if (path != kInMemory) {
    make_in_a_shared_folder(*link_free);
    if (auto journal = planted_journal(*link_free)) {
      problem = cannot_open(path, *journal);
      return nullptr;
    }
  }
  for (int opens = 1;; ++opens) {
    bool is_read_only = false;
    auto database = open_once(path, *link_free, problem, is_read_only);
    if (database) database->patience_ = writer_patience;
    if (database || !is_read_only || opens == kOpensOfAReadOnlyStore) return database;
    std::this_thread::sleep_for(kReadOnlyNap);
  }
}

std::unique_ptr<Database> Database::open_once(const std::filesystem::path& path,
                                              const std::filesystem::path& link_free,
                                              std::string& problem, bool& is_read_only) {
  const auto refuse = [&](std::string_view why) {
    problem = cannot_open(path, why);
    return nullptr;
  };
  auto guard = path == kInMemory ? nullptr : std::make_unique<GuardedStore>(link_free);
  const OpenAttempt attempt;
  // SQLite is given a path without links, so that a link swapped in since is refused.
  constexpr int kFlags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  sqlite3* connection = nullptr;
  int result = sqlite3_open_v2(link_free.c_str(), &connection, kFlags, nullptr);
  auto database = std::make_unique<Database>(connection);
  database->guard_ = std::move(guard);
  database->path_ = path.string();
  if (path != kInMemory) database->stopped_ = stop_of(path);
  if (database->stopped_->load()) {
    return refuse(
        "a failed sync has stopped it, until every user of it in this process has closed it");
  }
  if (result == SQLITE_OK) {
    if (auto read_only = read_only_database(connection, path.string())) {
      problem = std::move(*read_only);
      is_read_only = true;
      return nullptr;
    }
    result = database->set_up();
  }
  if (result == SQLITE_OK && path != kInMemory) result = database->watch_commits();
  if (result != SQLITE_OK) {
    const OpenRefusal* const failure = attempt.refusal_behind(result);
    if (!failure) return refuse(reason_for(connection, result));
    // Another user may be about to give a file that it has just made the store's permissions.
    is_read_only = failure->error == EACCES;
    problem = is_read_only ? cannot_write(failure->file, std::strerror(failure->error))
                           : cannot_open(path, failure->reason);
    return nullptr;
  }
  if (path == kInMemory) return database;
  // The files beside the database take its owner, group and permissions from what lies at its
  // place, found without following a link: a link swapped in since SQLite opened it lends nothing.
  std::string refusal;
  const auto place = find_database(path, link_free, refusal);
  if (!place) return refuse(refusal.empty() ? std::strerror(errno) : refusal);
  if (!database->open_files_beside(*place, problem)) return nullptr;
  return database;
}

bool Database::open_files_beside(const DatabasePlace& place, std::string& problem) {
  std::string refusal;
  // Without the queue, writers only take their turns less fairly: only its refusal stops the open.
  queue_ = open_beside(place, "-queue", O_RDONLY, refusal);
  if (refusal.empty() && handed_out_ids_.share_through(place, refusal)) return true;
  problem = refusal.empty() ? concat("cannot open ", place.path.string(), HandedOutIds::kSuffix,
                                     ": ", std::strerror(errno))
                            : cannot_open(place.path, refusal);
  return false;
}

Database::~Database() {
  // A checkpoint would write what may not be trusted, and decide what stands before recovery does.
  if (is_stopped()) {
    sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
}

int Database::set_up() {
  patience_ = kPatienceAtOpen;
  sqlite3_busy_handler(connection_.get(), wait_for_turn, this);
  sqlite3_wal_hook(connection_.get(), checkpoint_when_due, this);

  // SQLite does not wait by itself when two connections switch to the write-ahead log at once.
  const auto deadline = std::chrono::steady_clock::now() + kPatienceAtOpen;
  int result = execute(kSettings);
  while (result == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kNap);
    result = execute(kSettings);
  }
  if (result != SQLITE_OK) return result;

  // Only a database that lacks the schema is written to, so that opening waits for no writer.
  if (execute(kProbe) == SQLITE_OK) return SQLITE_OK;
  result = execute(kSchema);
  return result == SQLITE_OK ? execute(kProbe) : result;
}

int Database::execute(const char* sql) {
  return sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
}

int Database::wait_for_turn(void* database, int attempts) {
  auto& self = *static_cast<Database*>(database);
  const auto now = std::chrono::steady_clock::now();
  if (attempts == 0) self.waiting_since_ = now;
  if (now - self.waiting_since_ >= self.patience_) return 0;
  if (now - self.waiting_since_ >= kLongWait && self.place_ == Place::waiting &&
      self.queue_.lock_shared()) {
    self.place_ = Place::queued;
  }
  std::this_thread::sleep_for(kNap);
  return 1;
}

// As SQLite's own hook does, but a checkpoint whose sync fails stops the database.
int Database::checkpoint_when_due(void* database, sqlite3* connection, const char* name,
                                  int pages) {
  if (pages < kCheckpointPages) return SQLITE_OK;
  if (sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
      SQLITE_OK) {
    static_cast<Database*>(database)->stop_if_sync_failed("a checkpoint");
  }
  return SQLITE_OK;
}

bool Database::has_stopped() const { return stopped_->load(std::memory_order_relaxed); }

void Database::stop_if_sync_failed(std::string_view what) {
  const int result = sqlite3_extended_errcode(connection_.get());
  if (!is_failed_sync(result)) return;
  any_stopped_ = true;
  if (stopped_->exchange(true)) return;
  const std::string line =
      concat(path_, ": a sync failed at ", what, ": ", sqlite3_errstr(result),
             ". This process uses the store no more until the installation is opened again.");
  if (tell_) {
    tell_(line);
  } else {
    std::cerr << line << std::endl;
  }
}

// SQLite gives the turn to whoever asks first, and a sleeper would all but never hit the gap
// between a busy writer's transactions. So the gap is made long enough for every sleeper to wake.
void Database::give_way() const {
  if (!queue_) return;
  if (!queue_.lock_exclusive()) std::this_thread::sleep_for(2 * kNap);
  queue_.unlock();
}

// Every commit rewrites the 48-byte header of the write-ahead log's index, which all connections
// share in memory (https://sqlite.org/walformat.html). It stays mapped until this one closes.
int Database::watch_commits() {
  constexpr int kRegionSize = 32768;
  sqlite3_file* file = nullptr;
  sqlite3_file_control(connection_.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
  volatile void* region = nullptr;
  file->pMethods->xShmMap(file, 0, kRegionSize, 0, &region);
  last_commit_ = static_cast<const volatile uint64_t*>(region);
  return last_commit_ ? SQLITE_OK : SQLITE_IOERR_SHMMAP;
}

// Once the header has changed, this connection's commits among them, SQLite's data version tells
// whether another connection has committed. The header is read first, so that a commit in between
// is seen, if not now, then next time.
void Database::notice_commits(const std::array<uint64_t, 6>& header) {
  int64_t data_version = 0;
  const auto read = [&] {
    data_version = data_version_.integer(0);
    return Status::ok;
  };
  const Status status = data_version_.first_row(Status::io_error, read);
  if (status != Status::ok || data_version != seen_data_version_) change_every_file();
  if (status != Status::ok) return;
  seen_commit_ = header;
  seen_data_version_ = data_version;
}

Status Database::begin() {
  if (is_stopped()) return Status::io_error;
  if (in_transaction_) return Status::transaction_active;
  give_way();
  place_ = Place::waiting;
  const Status status = begin_.run();
  if (std::exchange(place_, Place::none) == Place::queued) queue_.unlock();
  in_transaction_ = status == Status::ok;
  ++transactions_begun_;
  return status;
}

Status Database::commit() {
  if (!in_transaction_) return Status::no_transaction;
  const Status status = commit_.run();
  if (status != Status::ok) {
    stop_if_sync_failed("a commit, whose outcome is therefore unknown");
    roll_back();
  }
  in_transaction_ = false;
  return status;
}

Status Database::roll_back() {
  if (!in_transaction_) return Status::no_transaction;
  in_transaction_ = false;
  change_every_file();
  return is_lost() ? Status::ok : roll_back_.run();
}

Status Database::give_up(Status outcome) {
  stop_if_sync_failed("a write");
  roll_back();
  return outcome;
}

// Whatever the transaction had written is gone once it is lost.
Status Database::survive(Status outcome) {
  const bool broke_down = outcome == Status::io_error || outcome == Status::disk_full;
  if (broke_down) stop_if_sync_failed("a write");
  if (broke_down && !is_lost()) roll_back_.run();
  if (broke_down || is_lost()) change_every_file();
  return outcome;
}

}  // namespace qort
