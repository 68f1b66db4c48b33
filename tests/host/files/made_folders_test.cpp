// The folders that the host makes in a root shared with a group: a member who exchanges another
// folder with each one as it is made gets nothing given to the group but what was made, and two
// processes of one user that make the same folders at once leave every one the group's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "fields/text.h"
#include "host/files/local_files.h"
#include "support/child_processes.h"
#include "support/group_members.h"
#include "support/small_disk.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {
namespace {

namespace fs = std::filesystem;
using qort::Descriptor;
using qort::LocalFiles;
using qort::Refusal;
using qort::RootFolder;

constexpr std::string_view kExports = "drives/c/qort/exportar";

// The name of the folder of that number among the exports, as "d0042".
std::string folder_name(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "d%04d", number);
  return name;
}

std::string folders_on_the_way(int number) {
  return concat(kExports, "/", folder_name(number), "/inner");
}

// A way in which the host makes the folder of a number among the exports.
struct Way {
  const char* name;
  std::function<bool(const RootFolder& root, int number)> make;
};

const Way kWays[] = {
    {"create_folder",
     [](const RootFolder& root, int number) {
       const std::string path = concat(R"(C:\QORT\EXPORTAR\)", folder_name(number));
       return LocalFiles(root).create_folder(path) == VERMALIA_FILE_OK;
     }},
    {"make_folders, on the way to one inside it",
     [](const RootFolder& root, int number) {
       return !root.make_folders(folders_on_the_way(number));
     }},
};

// Who owns a file, and how it is open to others, as "inode 12, user 0, group 3000, mode 2700".
std::string described(const fs::path& file) {
  struct stat facts {};
  if (lstat(file.c_str(), &facts) != 0) return "missing";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%o", facts.st_mode & ALLPERMS);
  return concat("inode ", std::to_string(facts.st_ino), ", user ", std::to_string(facts.st_uid),
                ", group ", std::to_string(facts.st_gid), ", mode ", mode);
}

// A root shared with group 3000, whose exports folder any member may write, as the documents lay
// it out. Among the exports, `owner` keeps a folder of its own, 2700, with a file in it that the
// group could read if it could reach it.
struct SharedRoot {
  explicit SharedRoot(uid_t owner) {
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(exports);
    for (fs::path shared = exports; shared != folder.path(); shared = shared.parent_path()) {
      give(shared, 0, kStaff, 02770);
    }
    fs::create_directory(private_folder);
    write_file(secret, "what only its owner may know\n");
    give(private_folder, owner, kStaff, 02700);
    give(secret, owner, kStaff, 0640);
    wait_for_a_tick_since_the_birth_of(private_folder);
  }

  // A folder's birth is stamped with the clock of the last tick, which is all that tells a folder
  // just made from one that was there before. The private folder was there before the host began.
  static void wait_for_a_tick_since_the_birth_of(const fs::path& folder) {
    struct statx facts {};
    ASSERT_EQ(statx(AT_FDCWD, folder.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &facts), 0);
    ASSERT_NE(facts.stx_mask & STATX_BTIME, 0U) << "no birth time";
    const auto is_past_birth = [&] {
      timespec now{};
      clock_gettime(CLOCK_REALTIME_COARSE, &now);
      return now.tv_sec > facts.stx_btime.tv_sec ||
             (now.tv_sec == facts.stx_btime.tv_sec && now.tv_nsec > facts.stx_btime.tv_nsec);
    };
    while (!is_past_birth()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  TemporaryFolder folder;
  fs::path root = folder.path() / "root";
  fs::path exports = root / kExports;
  fs::path private_folder = exports / "private";
  fs::path secret = private_folder / "secret";
};

// Enough that a host which gives the group whatever it finds at the name gives the private folder
// away in every run.
constexpr int kRaced = 3000;

// A race between a member and a host that makes the folders of one way, one after the other. As
// soon as each is made, the member exchanges it with a folder of another's or of its own, and back
// again.
struct Race {
  const SystemUser* maker;
  const Way* way;
  // Whether the member swaps in a folder of its own, made just before, rather than the maker's
  // private folder. A host of a user other than root cannot make a folder inside the member's, so
  // it races the member only where it makes one folder.
  bool swaps_a_new_folder_of_its_own;
};

const Race kRaces[] = {
    {&kRoot, &kWays[0], false},   {&kRoot, &kWays[1], false}, {&kTeller, &kWays[0], false},
    {&kTeller, &kWays[1], false}, {&kRoot, &kWays[0], true},  {&kRoot, &kWays[1], true},
    {&kTeller, &kWays[0], true},
};

// What the member does until the host is done: then it tries to read the file in the private
// folder. Each folder of its own is made 2700, and must stay so.
bool exchange_with_each_made(const SharedRoot& shared, const Race& race,
                             std::atomic<bool>& is_racing, const std::atomic<bool>& is_done,
                             std::atomic<int>& exchanges) {
  const Descriptor exports(shared.exports, O_PATH | O_DIRECTORY | O_CLOEXEC);
  const auto exchange = [&](const std::string& mine, const std::string& made) {
    const int folder = exports.number();
    return renameat2(folder, mine.c_str(), folder, made.c_str(), RENAME_EXCHANGE) == 0;
  };
  umask(077);
  int shared_by_the_host = 0;
  is_racing.store(true);
  for (int number = 0; !is_done.load(); ++number) {
    const std::string made = folder_name(number);
    const std::string mine =
        race.swaps_a_new_folder_of_its_own ? concat("mine ", made) : std::string("private");
    if (race.swaps_a_new_folder_of_its_own && mkdirat(exports.number(), mine.c_str(), 0777) != 0) {
      return false;
    }
    bool is_exchanged = false;
    while (!is_done.load() && !(is_exchanged = exchange(mine, made))) {
    }
    if (!is_exchanged) break;
    EXPECT_TRUE(exchange(mine, made)) << made;
    ++exchanges;
    struct stat facts {};
    EXPECT_EQ(fstatat(exports.number(), mine.c_str(), &facts, AT_SYMLINK_NOFOLLOW), 0) << mine;
    if (race.swaps_a_new_folder_of_its_own && (facts.st_mode & ALLPERMS) != 02700) {
      ++shared_by_the_host;
    }
  }
  EXPECT_EQ(shared_by_the_host, 0);
  EXPECT_FALSE(Descriptor(shared.secret, O_RDONLY | O_CLOEXEC));
  return true;
}

TEST(AFolderMadeInASharedRoot, IsGivenToTheGroupOnlyWhenItIsTheOneMade) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root may start the processes of the member, who exchanges folders, and "
                    "of the users whose hosts make them";
  }
  for (const Race& race : kRaces) {
    SCOPED_TRACE(
        concat(race.way->name, ", by user ", std::to_string(race.maker->id),
               race.swaps_a_new_folder_of_its_own ? ", swapped with the member's own" : ""));
    const SharedRoot shared(race.maker->id);
    const std::string private_folder = described(shared.private_folder);
    const std::string secret = described(shared.secret);
    const auto is_racing = shared_with_children<std::atomic<bool>>();
    const auto is_done = shared_with_children<std::atomic<bool>>();
    const auto exchanges = shared_with_children<std::atomic<int>>();
    const pid_t member = start_as(kPlanter, [&] {
      return exchange_with_each_made(shared, race, *is_racing, *is_done, *exchanges);
    });
    const pid_t host = start_as(*race.maker, [&] {
      if (!wait_for(*is_racing)) return false;
      umask(022);
      const RootFolder root(shared.root);
      int made = 0;
      while (made < kRaced && race.way->make(root, made)) ++made;
      is_done->store(true);
      EXPECT_EQ(made, kRaced);
      return true;
    });
    EXPECT_EQ(outcome_of(host), 0);
    is_done->store(true);  // even when the host has failed
    EXPECT_EQ(outcome_of(member), 0);
    EXPECT_GT(exchanges->load(), 0);
    EXPECT_EQ(described(shared.private_folder), private_folder);
    EXPECT_EQ(described(shared.secret), secret);
  }
}

// A file system that a root may lie on, and the mode of a folder made there under umask 022.
struct FileSystem {
  const char* name;
  std::optional<SmallDisk::Kind> kind;  // none for the folder where the tests run
  mode_t made;
};

void PrintTo(const FileSystem& file_system, std::ostream* out) { *out << file_system.name; }

class TwoProcessesOfOneUser : public ::testing::TestWithParam<FileSystem> {};

constexpr int kMakers = 2;
constexpr int kTwiceMade = 200;

// Both processes set out to make each folder at the same instant, so that each is the first to
// make some of them, and often makes a folder inside one that the other has only just made.
TEST_P(TwoProcessesOfOneUser, LeaveEveryFolderThatTheyMakeAtOnceTheGroups) {
  TemporaryFolder folder;
  std::optional<SmallDisk> disk;
  if (GetParam().kind) {
    disk.emplace(*GetParam().kind, 64 << 20);
    if (!disk->why_not().empty()) GTEST_SKIP() << disk->why_not();
  }
  const fs::path root = (disk ? disk->path() : folder.path()) / "root";
  fs::create_directory(root);
  chmod(root.c_str(), 02770);
  const auto arrived = shared_with_children<std::atomic<int>>();
  expect_all_succeed(kMakers, [&] {
    umask(022);
    const RootFolder opened(root);
    std::optional<Refusal> first_refusal;
    for (int number = 0; number < kTwiceMade; ++number) {
      ++*arrived;
      while (arrived->load() < kMakers * (number + 1)) {
      }
      auto refusal = opened.make_folders(folders_on_the_way(number));
      if (!first_refusal) first_refusal = std::move(refusal);
    }
    EXPECT_FALSE(first_refusal) << first_refusal->reason();
    return true;
  });
  int folders = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat facts {};
    ASSERT_EQ(stat(entry.path().c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & ALLPERMS, GetParam().made) << entry.path();
    ++folders;
  }
  EXPECT_EQ(folders, 4 + 2 * kTwiceMade);  // drives, c, qort and exportar, and then two each
}

// The set-group-ID bit comes from the root; the group's write only where the birth of the folder
// shows that it is the one made.
INSTANTIATE_TEST_SUITE_P(OnEachFileSystem, TwoProcessesOfOneUser,
                         ::testing::Values(FileSystem{"where_the_tests_run", std::nullopt, 02775},
                                           FileSystem{"tmpfs", SmallDisk::Kind::tmpfs, 02775},
                                           FileSystem{"ext4", SmallDisk::Kind::ext4, 02775},
                                           FileSystem{"xfs", SmallDisk::Kind::xfs, 02775},
                                           FileSystem{"ext4_without_birth_times",
                                                      SmallDisk::Kind::ext4_without_birth_times,
                                                      02755}),
                         [](const auto& file_system) { return file_system.param.name; });

}  // namespace
}  // namespace vermalia::testing
