// A disk that fills up ends no process: a write answers 18, or an open is refused.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "fixture.h"
#include "support/child_processes.h"
#include "support/small_disk.h"

namespace vermalia::testing {
namespace {

using namespace std::chrono_literals;

const std::string kIds = "records.db-ids";

// What the disk holds of a file, in blocks of 512 bytes.
blkcnt_t blocks_of(const std::filesystem::path& file) {
  struct stat facts {};
  stat(file.c_str(), &facts);
  return facts.st_blocks;
}

std::string refusal_of(const std::filesystem::path& root) {
  std::string problem;
  EXPECT_FALSE(qort::RecordManager::open(root / "records.db", {}, problem));
  return problem;
}

// A file that was only grown to its size, so that the disk holds none of its bytes.
void make_without_bytes(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  write_file(file, "");
  std::filesystem::resize_file(file, 8);
}

// Whatever writes to a mapped page that the disk has no room for dies of a signal, unheard.
TEST(TheIdsFile, HoldsItsBytesOnTheDiskBeforeTheFirstInsert) {
  const TemporaryFolder folder;
  const std::filesystem::path ids = folder.path() / kIds;
  {
    RecordManagerUser user(folder.path());
    EXPECT_EQ(std::filesystem::file_size(ids), 8);
    EXPECT_GT(blocks_of(ids), 0);
  }
  make_without_bytes(ids);
  ASSERT_EQ(blocks_of(ids), 0);
  RecordManagerUser user(folder.path());
  EXPECT_GT(blocks_of(ids), 0);
}

TEST(TheIdsFile, ThatCannotBeWrittenRefusesTheOpenAndLeavesNothingBehind) {
  const TemporaryFolder folder;
  { RecordManagerUser maker(folder.path()); }
  const auto is_open = shared_with_children<std::atomic<bool>>();
  const pid_t child = start_child([&] {
    for (int nap = 0; nap < 10'000 && !is_open->load(); ++nap) std::this_thread::sleep_for(1ms);
    const rlimit four_bytes{4, 4};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &four_bytes);
    EXPECT_EQ(refusal_of(folder.path()),
              "cannot open " + (folder.path() / kIds).string() + ": File too large");
    return true;
  });
  // While someone holds the store, SQLite writes nothing at an open.
  RecordManagerUser holder(folder.path());
  std::filesystem::remove(folder.path() / kIds);
  is_open->store(true);
  EXPECT_EQ(outcome_of(child), 0);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(kIds)) << entry.path();
  }
}

struct Disk {
  SmallDisk::Kind kind;
  uint64_t bytes;
  const char* name;
};

void PrintTo(const Disk& disk, std::ostream* out) { *out << disk.name; }

class AFullDisk : public ::testing::TestWithParam<Disk> {};

// A signal ends the child that meets it, and not the test.
void expect_no_signal(const std::function<bool()>& work) {
  const int outcome = outcome_of(start_child(work));
  EXPECT_FALSE(WIFSIGNALED(outcome)) << "ended by signal " << WTERMSIG(outcome);
  EXPECT_EQ(outcome, 0);
}

TEST_P(AFullDisk, AnswersAnInsertWithEighteenAndAnOpenWithItsReason) {
  const SmallDisk disk(GetParam().kind, GetParam().bytes);
  if (!disk.why_not().empty()) GTEST_SKIP() << disk.why_not();
  const std::filesystem::path root = disk.path();
  const std::string no_room = "cannot open " + (root / kIds).string() + ": No space left on device";

  // From the making of a store to its first insert, nothing had been written to the count.
  expect_no_signal([&] {
    RecordManagerUser user(root);
    EXPECT_EQ(user.create(kPath, kLayout), Status::ok);
    RecordManagerFile file = opened(user);
    disk.fill();
    EXPECT_EQ(file.insert("01"), Status::disk_full);
    return true;
  });

  // An ids file that has no bytes on the disk cannot be given them, nor can a new one be made. Only
  // xfs keeps a few blocks, which a file so small may still get.
  std::filesystem::remove(root / "filler");
  const auto refused_unless_held = [&] {
    std::string problem;
    if (qort::RecordManager::open(root / "records.db", {}, problem)) {
      return GetParam().kind == SmallDisk::Kind::xfs && blocks_of(root / kIds) > 0;
    }
    return problem == no_room;
  };
  expect_no_signal([&] {
    RecordManagerUser holder(root);
    make_without_bytes(root / kIds);
    disk.fill();
    EXPECT_TRUE(refused_unless_held());
    std::filesystem::remove(root / kIds);
    EXPECT_TRUE(refused_unless_held());
    EXPECT_EQ(opened(holder).insert("02"), Status::disk_full);
    return true;
  });

  // While the disk still has room, an open gives the file its bytes.
  std::filesystem::remove(root / "filler");
  make_without_bytes(root / kIds);
  expect_no_signal([&] {
    RecordManagerUser user(root);
    disk.fill();
    EXPECT_EQ(opened(user).insert("03"), Status::disk_full);
    return true;
  });

  // SQLite makes its index anew at the first open, however little room is left for it.
  for (uint64_t room = 1024; room <= 40 * 1024; room += 3 * 1024) {
    SCOPED_TRACE(std::to_string(room) + " bytes of room");
    std::filesystem::remove(root / "filler");
    std::filesystem::remove(root / "records.db-shm");
    disk.fill(room);
    expect_no_signal([&] {
      try {
        RecordManagerUser user(root);
        RecordManagerFile file = opened(user);
        Status status = Status::ok;
        for (int number = 10; number < 100 && status == Status::ok; ++number) {
          status = file.insert(std::to_string(number));
        }
        EXPECT_EQ(status, Status::disk_full);
      } catch (const std::runtime_error&) {  // refused, and told why
      }
      return true;
    });
  }
}

INSTANTIATE_TEST_SUITE_P(OfEachKind, AFullDisk,
                         ::testing::Values(Disk{SmallDisk::Kind::tmpfs, 512 << 10, "tmpfs"},
                                           Disk{SmallDisk::Kind::ext4, 8 << 20, "ext4"},
                                           Disk{SmallDisk::Kind::xfs, 16 << 20, "xfs"}),
                         [](const auto& disk) { return disk.param.name; });

}  // namespace
}  // namespace vermalia::testing
