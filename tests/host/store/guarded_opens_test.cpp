// What SQLite's own opens of a store's files meet, and what the host then says.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fixture.h"
#include "host/files/descriptor.h"
#include "host/store/sqlite_opens.h"

namespace vermalia::testing {
namespace {

namespace fs = std::filesystem;

// SQLite's default file system, but for a journal that another user plants, as a FIFO, just before
// SQLite first looks for it, and takes away again before it looks a second time.
class AJournalThatComesAndGoes {
 public:
  AJournalThatComesAndGoes() {
    system = sqlite3_vfs_find(nullptr);
    files = *system;
    files.zName = "a journal that comes and goes";
    files.pNext = nullptr;
    files.xAccess = look;
    looks = 0;
    sqlite3_vfs_register(&files, 1);
  }
  AJournalThatComesAndGoes(const AJournalThatComesAndGoes&) = delete;
  AJournalThatComesAndGoes& operator=(const AJournalThatComesAndGoes&) = delete;
  ~AJournalThatComesAndGoes() {
    sqlite3_vfs_unregister(&files);
    sqlite3_vfs_register(system, 1);
  }

 private:
  static int look(sqlite3_vfs* vfs, const char* name, int flags, int* found) {
    if (std::string_view(name).ends_with("-journal")) {
      if (++looks == 1) mkfifo(name, 0600);
      if (looks == 2) unlink(name);
    }
    return system->xAccess(vfs, name, flags, found);
  }

  static inline sqlite3_vfs* system = nullptr;
  static inline sqlite3_vfs files{};
  static inline int looks = 0;
};

// SQLite takes a journal that it cannot open for one that it must roll the store back from, and
// finds it gone once it may: the store itself then ends the open.
TEST(TheRefusalNamed, IsTheOneThatEndedThisOpen) {
  const TemporaryFolder folder;
  const fs::path store = folder.path() / "records.db";
  write_file(store, std::string(5000, 'x'));
  std::string problem;
  {
    const AJournalThatComesAndGoes journal;
    EXPECT_EQ(qort::RecordManager::open(store, {}, problem), nullptr);
  }
  EXPECT_EQ(problem, "cannot open the database " + store.string() + ": file is not a database");
  EXPECT_FALSE(fs::exists(store.string() + "-journal"));
}

// SQLite's own open of a file, as its unix file systems make it.
int open_as_sqlite(const fs::path& file, int flags) {
  sqlite3_vfs* const files = sqlite3_vfs_find("unix");
  const auto open =
      reinterpret_cast<int (*)(const char*, int, int)>(files->xGetSystemCall(files, "open"));
  return open(file.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0644);
}

// As the system has it, whatever stands at the name.
TEST(AnExclusiveOpenOfAGuardedFile, MakesOnlyANewOne) {
  const TemporaryFolder folder;
  const fs::path store = folder.path() / "records.db";
  { RecordManagerUser maker(folder.path()); }
  const qort::GuardedStore guard(store);
  write_file(store.string() + "-journal", "a journal");
  fs::create_symlink(store, store.string() + "-shm");
  for (const char* suffix : {"", "-journal", "-shm"}) {
    const fs::path file = store.string() + suffix;
    const std::string before = contents_of(file);
    errno = 0;
    EXPECT_EQ(open_as_sqlite(file, O_RDWR | O_CREAT | O_EXCL), -1) << file;
    EXPECT_EQ(errno, EEXIST) << file;
    EXPECT_TRUE(contents_of(file) == before) << file;
  }
  const fs::path missing = store.string() + "-wal";
  EXPECT_TRUE(qort::Descriptor(open_as_sqlite(missing, O_RDWR | O_CREAT | O_EXCL)));
  EXPECT_TRUE(fs::is_regular_file(missing));
}

}  // namespace
}  // namespace vermalia::testing
