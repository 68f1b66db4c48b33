// The record manager against hand-written SQLite on a plain table with the same indexes and the
// same durability; and the file operations beside a small file and a large one.
#include <optional>
#include <stdexcept>

#include "support/record_manager_client.h"
#include "support/temporary_folder.h"
#include "targets.h"

namespace vermalia::bench {
namespace {

using testing::RecordManagerFile;
using testing::RecordManagerUser;
using testing::TemporaryFolder;

// Shaped like a movement: stored by account, and also found by day.
struct Movement : Record<267> {
  // The key spans the account and the serial, which follow its first four bytes. Setting those two
  // fields therefore sets the key, and records sort by account and then by serial.
  static constexpr Text<0, 28> key{};
  static constexpr Digits<4, 12> account{};
  static constexpr Digits<16, 12> serial{};
  static constexpr Digits<28, 8> day{};
};

// The positions repeat those of `Movement`: the primary key is its first 28 bytes, and the
// alternate key is the 8 bytes of the day at 28. A change to one must be made to the other.
constexpr FileLayout kLayout{{}, Movement::kSize, {primary_key(28), alternate_key(1, {{28, 8}})}};
constexpr const char* kPath = R"(C:\QORT\DATOS\MOVEMENT.DAT)";
constexpr const char* kStationCopy = R"(C:\QORT\SISTEMAS\TEMP\STATION.DAT)";

// The minimum keeps the small file from outgrowing the large one when the scale is low.
size_t small_size() { return std::min<size_t>(1'000, scaled(1'000'000)); }
size_t large_size() { return scaled(1'000'000); }

// Twenty consecutive numbers share an account, and keys rise with the number. Number 60 gives
// account 3 and day 55, since 420 % 365 is 55. The day is a plain number from 0 to 364, not a
// calendar date; as 7 and 365 have no common factor, any 365 consecutive numbers cover every day
// once.
Movement movement(size_t number) {
  const auto serial = static_cast<int64_t>(number);
  Movement made;
  made.set(Movement::account, serial / 20);
  made.set(Movement::serial, serial);
  made.set(Movement::day, serial * 7 % 365);
  return made;
}

// A function and not an assert, because the measured calls stand inside its argument and must run
// in every build.
void require(bool done) {
  if (!done) throw std::runtime_error("a call under measurement failed");
}

class ThroughRecordManager {
 public:
  ThroughRecordManager() {
    require(user_.create(kPath, kLayout) == Status::ok && file_.open(kPath) == Status::ok);
  }

  void begin() { require(user_.begin() == Status::ok); }
  void end() { require(user_.end() == Status::ok); }
  void insert(const Movement& record) { require(file_.insert(record.text()) == Status::ok); }
  // The key is copied into the file's own buffer, where the call looks for it. The position that
  // it leaves is where `get_next` goes on.
  void get_equal(std::string_view key) {
    key.copy(file_.key.data(), key.size());
    require(file_.call(Operation::get_equal) == Status::ok);
  }
  // Any status other than ok gives false, the end of the file included.
  bool get_next() { return file_.call(Operation::get_next) == Status::ok; }

  // This opens a second handle for the same user while `file_` stays open on the same path, so it
  // never measures the first opening of a file.
  void open_and_close() {
    RecordManagerFile file{user_};
    require(file.open(kPath) == Status::ok && file.call(Operation::close) == Status::ok);
  }
  // The new file is separate from the loaded one, which stays open meanwhile. The handle is closed
  // before the file is removed, and the first step that fails skips the rest.
  void create_and_remove() {
    RecordManagerFile copy{user_, file_.record};
    require(user_.create(kStationCopy, kLayout) == Status::ok);
    require(copy.open(kStationCopy) == Status::ok && copy.call(Operation::insert) == Status::ok);
    require(copy.call(Operation::close) == Status::ok && user_.manager().remove(kStationCopy));
  }

 private:
  TemporaryFolder folder_;
  RecordManagerUser user_{folder_.path()};
  RecordManagerFile file_{user_, std::string(Movement::kSize, ' ')};
};

// Like the record manager, it keeps no snapshot open between calls.
class PlainSqlite {
 public:
  PlainSqlite() {
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3_open_v2((folder_.path() / "plain.db").c_str(), &connection_, kFlags, nullptr);
    // In WAL mode with synchronous FULL, each commit syncs the log to disk. The negative cache
    // size is in KiB, so it means 8 MiB. UNIQUE makes an index of its own, so with `by_day` an
    // insert maintains two indexes beside the table.
    execute(R"(PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA cache_size = -8192;
               CREATE TABLE movements (key BLOB UNIQUE, day BLOB, data BLOB);
               CREATE INDEX by_day ON movements (day))");
    // Preparing resolves the table's name, so it has to follow the CREATE statements. Doing it
    // once keeps parsing out of the measured calls.
    insert_ = prepare("INSERT INTO movements VALUES (?, ?, ?)");
    equal_ = prepare("SELECT data FROM movements WHERE key = ?");
    next_ = prepare("SELECT data FROM movements WHERE key > ? ORDER BY key LIMIT 1");
  }
  // SQLite refuses to close a connection that still has statements, so they are finalized first.
  // The folder is a member and goes only after this body.
  ~PlainSqlite() {
    for (sqlite3_stmt* statement : {insert_, equal_, next_}) sqlite3_finalize(statement);
    sqlite3_close(connection_);
  }

  // IMMEDIATE takes the write lock at the start and not at the first insert.
  void begin() { execute("BEGIN IMMEDIATE"); }
  void end() { execute("COMMIT"); }
  void insert(const Movement& record) {
    bind(insert_, 1, record[Movement::key]);
    bind(insert_, 2, record.text(Movement::day));
    bind(insert_, 3, record.text());
    require(sqlite3_step(insert_) == SQLITE_DONE);
    // A statement must be reset before it can be bound again. Outside `begin` and `end`, every
    // insert is a transaction of its own.
    sqlite3_reset(insert_);
  }
  void get_equal(std::string_view key) { require(get(equal_, key)); }
  // The position is simply the key of the last record found, and each call searches the index
  // afresh for the next greater key. A call that finds nothing leaves the position as it was.
  bool get_next() { return get(next_, current_[Movement::key]); }

 private:
  void execute(const char* sql) {
    require(sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
  }
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr) == SQLITE_OK);
    return statement;
  }
  static void bind(sqlite3_stmt* statement, int place, std::string_view bytes) {
    // SQLITE_STATIC makes no copy, so the bytes must stay in place until the statement has been
    // stepped.
    sqlite3_bind_blob64(statement, place, bytes.data(), bytes.size(), SQLITE_STATIC);
  }
  bool get(sqlite3_stmt* query, std::string_view key) {
    bind(query, 1, key);
    const bool found = sqlite3_step(query) == SQLITE_ROW;
    // The column's memory is valid only until the reset, so the copy comes first. In `get_next`
    // the bound key lies in `current_` itself, which is overwritten only once the row has been
    // found.
    if (found) std::memcpy(current_.bytes().data(), sqlite3_column_blob(query, 0), Movement::kSize);
    sqlite3_reset(query);
    return found;
  }

  TemporaryFolder folder_;
  sqlite3* connection_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* equal_ = nullptr;
  sqlite3_stmt* next_ = nullptr;
  Movement current_;
};

template <class Table>
void load(Table& table, size_t size) {
  table.begin();
  for (size_t number = 0; number < size; ++number) table.insert(movement(number));
  table.end();
}

// Loaded once, for all the benchmarks that leave its records alone.
template <class Table, size_t (*Size)()>
Table& loaded() {
  // Each pair of table and size has its own static, so benchmarks that name the same pair share
  // one loaded table. Callers fetch it before their loop, which keeps the loading out of their
  // times.
  static std::optional<Table> table;
  if (!table) load(table.emplace(), Size());
  return *table;
}

template <class Table>
void get_equal(benchmark::State& state) {
  Table& table = loaded<Table, large_size>();
  size_t number = 0;
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) {
    // The step shares no factor with 1,000,000, so at full size every record is visited once
    // before any repeats. The tenth step wraps around: 1,047,290 becomes 47,290.
    number = (number + 104'729) % large_size();
    table.get_equal(movement(number)[Movement::key]);
  }
}

template <class Table>
void get_next(benchmark::State& state) {
  Table& table = loaded<Table, large_size>();
  const Movement first = movement(0);
  table.get_equal(first[Movement::key]);
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) {
    // After the last record the walk starts again at the first, at the cost of one failed and one
    // keyed read in that iteration.
    if (!table.get_next()) table.get_equal(first[Movement::key]);
  }
}

template <class Table>
void insert_alone(benchmark::State& state) {
  // The library may call this function several times while it settles the number of iterations.
  // Numbers start at 0 each time, so a table that was kept would already hold those keys.
  Table table;
  size_t number = 0;
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) table.insert(movement(number++));
}

template <class Table>
void insert_in_transaction(benchmark::State& state) {
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) {
    // The table is made and destroyed inside the loop, so creating the file counts along with the
    // load.
    Table table;
    load(table, scaled(200'000));
  }
}

template <size_t (*Size)()>
void open_and_close(benchmark::State& state) {
  auto& table = loaded<ThroughRecordManager, Size>();
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) table.open_and_close();
}

template <size_t (*Size)()>
void create_and_remove(benchmark::State& state) {
  auto& table = loaded<ThroughRecordManager, Size>();
  const CountedStretch counted(state.max_iterations);
  for (auto _ : state) table.create_and_remove();
}

BENCHMARK(get_equal<ThroughRecordManager>)->Name("get_equal");
BENCHMARK(get_equal<PlainSqlite>)->Name("get_equal_plain");
BENCHMARK(get_next<ThroughRecordManager>)->Name("get_next");
BENCHMARK(get_next<PlainSqlite>)->Name("get_next_plain");
// An insert on its own waits for the disk, which CPU time leaves out. The targets in `main`
// therefore judge the benchmarks that use real time by the wall clock.
BENCHMARK(insert_alone<ThroughRecordManager>)->Name("insert")->UseRealTime();
BENCHMARK(insert_alone<PlainSqlite>)->Name("insert_plain")->UseRealTime();
BENCHMARK(insert_in_transaction<ThroughRecordManager>)->Name("load")->Repetitions(3);
BENCHMARK(insert_in_transaction<PlainSqlite>)->Name("load_plain")->Repetitions(3);
BENCHMARK(open_and_close<large_size>)->Name("open_large");
BENCHMARK(open_and_close<small_size>)->Name("open_small");
BENCHMARK(create_and_remove<large_size>)->Name("create_large")->UseRealTime();
BENCHMARK(create_and_remove<small_size>)->Name("create_small")->UseRealTime();

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  using vermalia::bench::Clock;
  using vermalia::bench::Counted;
  constexpr double kSame = 1.25;  // leaves room for the noise of a shared machine
  // Times judge them; the instructions are shown, so that a change of the host can be weighed.
  constexpr Counted kShown{};
  return vermalia::bench::run(
      argc, argv,
      {{"get equal against plain SQLite", "get_equal", "get_equal_plain", 1.5, Clock::cpu, kShown},
       {"get next against plain SQLite", "get_next", "get_next_plain", 1.5, Clock::cpu, kShown},
       {"insert against plain SQLite", "insert", "insert_plain", 1.5, Clock::wall, kShown},
       {"insert in a transaction against plain SQLite", "load", "load_plain", 1.5, Clock::cpu,
        kShown},
       {"open and close, large file against small", "open_large", "open_small", kSame, Clock::cpu,
        kShown},
       {"create and remove, beside large against small", "create_large", "create_small", kSame,
        Clock::wall, kShown}});
}
