// A root that root made and shares with a group, whose every member may put something in the place
// of a file that another member's process, or root's, opens next.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "fixture.h"
#include "system_users.h"

namespace vermalia::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kRoot = 0;
// Members of the group, each with a group of its own number besides.
constexpr uid_t kPlanter = 2001;
constexpr uid_t kMember = 2002;
constexpr gid_t kShared = 3000;

// What a victim's process must leave as it was: a store in a folder that only the victim may open,
// and one that the victim shares with the group, so that any member may give its files a new name.
struct VictimsFiles {
  fs::path own_store;
  fs::path shared_store;
};

struct Planting {
  const char* name;
  uid_t planter;
  // What the planter does in the root.
  void (*plant)(const fs::path& root, const VictimsFiles& victims);
  // Why the victim's open is refused, after the root and a slash.
  const char* refused;
};

void PrintTo(const Planting& planting, std::ostream* out) { *out << planting.name; }

void replace_by_link(const fs::path& file, const fs::path& target) {
  fs::remove(file);
  fs::create_symlink(target, file);
}

void replace_by_hard_link(const fs::path& file, const fs::path& target) {
  fs::remove(file);
  fs::create_hard_link(target, file);
}

const Planting kPlantings[] = {
    {"LinkAtTheIds", kPlanter,
     [](const fs::path& root, const VictimsFiles& victims) {
       replace_by_link(root / "records.db-ids", victims.own_store);
     },
     "records.db-ids is a link owned by user 2001"},
    {"RootsOwnLinkAtTheIds", kRoot,
     [](const fs::path& root, const VictimsFiles& victims) {
       replace_by_link(root / "records.db-ids", victims.own_store);
     },
     "records.db-ids is a link owned by user 0"},
    {"DanglingLinkAtTheIds", kPlanter,
     [](const fs::path& root, const VictimsFiles& victims) {
       replace_by_link(root / "records.db-ids", victims.own_store.parent_path() / "new");
     },
     "records.db-ids is a link owned by user 2001"},
    {"HardLinkAtTheIds", kPlanter,
     [](const fs::path& root, const VictimsFiles& victims) {
       replace_by_hard_link(root / "records.db-ids", victims.shared_store);
     },
     "records.db-ids has 2 links"},
    {"FifoAtTheQueue", kPlanter,
     [](const fs::path& root, const VictimsFiles&) {
       fs::remove(root / "records.db-queue");
       EXPECT_EQ(mkfifo((root / "records.db-queue").c_str(), 0660), 0);
     },
     "records.db-queue is a FIFO, not a regular file"},
    {"FolderAtTheQueue", kPlanter,
     [](const fs::path& root, const VictimsFiles&) {
       fs::remove(root / "records.db-queue");
       fs::create_directory(root / "records.db-queue");
     },
     "records.db-queue is a folder, not a regular file"},
    {"LinkAtTheDatabase", kPlanter,
     [](const fs::path& root, const VictimsFiles& victims) {
       replace_by_link(root / "records.db", victims.own_store);
     },
     "records.db is a link owned by user 2001"},
    {"HardLinkAtTheDatabase", kPlanter,
     [](const fs::path& root, const VictimsFiles& victims) {
       replace_by_hard_link(root / "records.db", victims.shared_store);
     },
     "records.db has 2 links"},
};

// A root that root made and shares with the group.
class SharedRoot {
 protected:
  SharedRoot() {
    go->store(true);
    chmod(folder.path().c_str(), 0755);
    make_folder(root, kRoot, kShared, 02770);
  }

  // Runs `work` in a process of `user`, a member of the group unless it is root.
  void expect_as(uid_t user, const std::function<bool()>& work) {
    const std::vector<gid_t> groups = user == kRoot ? std::vector<gid_t>{} : std::vector{kShared};
    EXPECT_EQ(outcome_of(start_as(user, user, *go, work, groups)), 0) << "user " << user;
  }

  // Why the store is refused, where `why` names a file in `where`, the root unless it is given.
  std::string refusal(const char* why, const fs::path& where = {}) const {
    return "cannot open the database " + (root / "records.db").string() + ": " +
           (where.empty() ? root : where).string() + "/" + why;
  }

  TemporaryFolder folder;
  const fs::path root = folder.path() / "root";
  std::shared_ptr<std::atomic<bool>> go = shared_with_children<std::atomic<bool>>();
};

class AStoreInASharedRoot : public ::testing::TestWithParam<std::tuple<uid_t, Planting>>,
                            protected SharedRoot {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
    make_store(root, kRoot, kShared, 0660);
    make_folder(victims.own_store.parent_path(), victim, victim, 0700);
    make_store(victims.own_store.parent_path(), victim, victim, 0600);
    make_folder(victims.shared_store.parent_path(), victim, kShared, 0750);
    make_store(victims.shared_store.parent_path(), victim, kShared, 0660);
  }

  const uid_t victim = std::get<0>(GetParam());
  const Planting& planting = std::get<1>(GetParam());
  const VictimsFiles victims{folder.path() / "own" / "records.db",
                             folder.path() / "shared" / "records.db"};
};

TEST_P(AStoreInASharedRoot, RefusesWhatAnotherUserPlantedAndLeavesTheVictimsFilesAsTheyWere) {
  const std::string own_before = contents_of(victims.own_store);
  const std::string shared_before = contents_of(victims.shared_store);
  expect_as(planting.planter, [&] {
    planting.plant(root, victims);
    return true;
  });
  expect_as(victim, [&] {
    alarm(10);  // a FIFO would keep it waiting for ever
    try {
      RecordManagerUser user(root);
      user.create(kPath, kLayout);
      opened(user).insert("01");
      ADD_FAILURE() << "the store was opened, and written";
    } catch (const std::runtime_error& refusal) {
      EXPECT_EQ(refusal.what(), this->refusal(planting.refused));
    }
    return true;
  });
  EXPECT_EQ(contents_of(victims.own_store), own_before);
  EXPECT_EQ(contents_of(victims.shared_store), shared_before);
  EXPECT_FALSE(fs::exists(victims.own_store.parent_path() / "new"));
}

std::string name_of(const ::testing::TestParamInfo<std::tuple<uid_t, Planting>>& test) {
  return std::string(std::get<1>(test.param).name) + "OpenedByUser" +
         std::to_string(std::get<0>(test.param));
}

INSTANTIATE_TEST_SUITE_P(AsRootOrAMember, AStoreInASharedRoot,
                         ::testing::Combine(::testing::Values(kRoot, kMember),
                                            ::testing::ValuesIn(kPlantings)),
                         name_of);

// A link at the database to a store elsewhere, through a folder of the root's or not. There a
// member may swap the store for a link to another store of root's.
struct DatabaseLink {
  const char* name;
  uid_t owner;
  uid_t opener;
  bool is_through_a_planted_folder;
  // Nothing when the link is followed.
  const char* refused;
  bool is_swapped_elsewhere = false;
};

void PrintTo(const DatabaseLink& link, std::ostream* out) { *out << link.name; }

const DatabaseLink kDatabaseLinks[] = {
    {"RootsForRoot", kRoot, kRoot, false, nullptr},
    {"RootsForAMember", kRoot, kMember, false, nullptr},
    {"AMembersOwnForItself", kMember, kMember, false, nullptr},
    {"AMembersForRoot", kMember, kRoot, false, "records.db is a link owned by user 2002"},
    {"RootsThroughAFolderThatIsAMembersLink", kRoot, kRoot, true,
     "data is a link owned by user 2001"},
    {"RootsToAStoreThatAMemberSwappedForALinkForRoot", kRoot, kRoot, false,
     "records.db is a link owned by user 2001", true},
    {"RootsToAStoreThatAMemberSwappedForALinkForAMember", kRoot, kMember, false,
     "records.db is a link owned by user 2001", true},
};

class ALinkAtTheDatabase : public ::testing::TestWithParam<DatabaseLink>, protected SharedRoot {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
    make_folder(elsewhere, kRoot, kShared, 02770);
    make_store(elsewhere, kRoot, kShared, 0660);
    make_folder(other, kRoot, kShared, 02770);
    make_store(other, kRoot, kShared, 0660);
  }

  static void lay_link(const fs::path& file, const fs::path& target, uid_t owner) {
    fs::create_symlink(target, file);
    lchown(file.c_str(), owner, owner);
  }

  const DatabaseLink& link = GetParam();
  const fs::path elsewhere = folder.path() / "elsewhere";
  const fs::path other = folder.path() / "other";
};

TEST_P(ALinkAtTheDatabase, IsFollowedOnlyWhenRootOrTheOpenersUserOwnsIt) {
  if (link.is_through_a_planted_folder) {
    lay_link(root / "data", elsewhere, kPlanter);
    lay_link(root / "records.db", "data/records.db", link.owner);
  } else {
    lay_link(root / "records.db", elsewhere / "records.db", link.owner);
  }
  if (link.is_swapped_elsewhere) {
    expect_as(kPlanter, [&] {
      replace_by_link(elsewhere / "records.db", other / "records.db");
      return true;
    });
  }
  expect_as(link.opener, [&] {
    try {
      RecordManagerUser user(root);
      EXPECT_FALSE(link.refused) << "the link was followed";
      return user.create(kPath, kLayout) == Status::ok;
    } catch (const std::runtime_error& refusal) {
      const fs::path where = link.is_swapped_elsewhere ? elsewhere : fs::path();
      EXPECT_EQ(refusal.what(), this->refusal(link.refused ? link.refused : "", where));
      return true;
    }
  });
  EXPECT_FALSE(RecordManagerUser(other).manager().exists(kPath));
  if (link.is_swapped_elsewhere) return;
  RecordManagerUser administrator(elsewhere);
  EXPECT_EQ(administrator.manager().exists(kPath), !link.refused);
}

INSTANTIATE_TEST_SUITE_P(OfEachOwner, ALinkAtTheDatabase, ::testing::ValuesIn(kDatabaseLinks),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vermalia::testing
