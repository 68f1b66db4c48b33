#include "support/failing_disk.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vermalia::testing {
namespace {

// SQLite's own methods for one kind of file, and a copy of them in which two are replaced.
struct Methods {
  const sqlite3_io_methods* own = nullptr;
  sqlite3_io_methods copy{};
};

// What stays from one disk to the next serves the files that an earlier one opened.
struct Disk {
  sqlite3_vfs* system = nullptr;
  sqlite3_vfs vfs{};
  std::array<Methods, 4> kinds{};  // the database, its logs and journals: two on Linux
  int syncs_to_failure = 0;
  bool for_reading_only = false;
  int writes = 0;  // since the sync that failed
} disk;

const sqlite3_io_methods& own_methods(const sqlite3_file* file) {
  const auto kind = std::ranges::find(disk.kinds, file->pMethods,
                                      [](const Methods& methods) { return &methods.copy; });
  return *kind->own;
}

int sync(sqlite3_file* file, int flags) {
  if (disk.syncs_to_failure > 0 && --disk.syncs_to_failure == 0) {
    errno = EIO;
    disk.writes = 0;
    return SQLITE_IOERR_FSYNC;
  }
  return own_methods(file).xSync(file, flags);
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  ++disk.writes;
  return own_methods(file).xWrite(file, data, amount, offset);
}

const sqlite3_io_methods* copy_of(const sqlite3_io_methods* own) {
  for (Methods& kind : disk.kinds) {
    if (!kind.own) {
      kind.own = own;
      kind.copy = *own;
      kind.copy.xSync = sync;
      kind.copy.xWrite = write;
    }
    if (kind.own == own) return &kind.copy;
  }
  // An exception cannot pass through SQLite.
  std::fputs("the failing disk knows too few kinds of file\n", stderr);
  std::abort();
}

int open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  if (disk.for_reading_only && (flags & SQLITE_OPEN_MAIN_DB)) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int result = disk.system->xOpen(disk.system, name, file, flags, out_flags);
  if (result == SQLITE_OK && file->pMethods) file->pMethods = copy_of(file->pMethods);
  return result;
}

}  // namespace

FailingDisk::FailingDisk() {
  disk.syncs_to_failure = 0;
  disk.for_reading_only = false;
  disk.writes = 0;
  if (!disk.system) {
    disk.system = sqlite3_vfs_find(nullptr);
    if (!disk.system) throw std::logic_error("SQLite has no file system");
    disk.vfs = *disk.system;
    disk.vfs.zName = "failing";
    disk.vfs.pNext = nullptr;
    disk.vfs.xOpen = open;
  }
  sqlite3_vfs_register(&disk.vfs, 1);
}

FailingDisk::~FailingDisk() {
  sqlite3_vfs_unregister(&disk.vfs);
  sqlite3_vfs_register(disk.system, 1);
}

void FailingDisk::fail_sync(int nth) { disk.syncs_to_failure = nth; }

void FailingDisk::open_for_reading_only() { disk.for_reading_only = true; }

int FailingDisk::writes_since_failure() const { return disk.writes; }

}  // namespace vermalia::testing
