// A root that root made and shares with a group, whose every member may put something in the place
// of a file that another member's process, or root's, opens next.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "fixture.h"
#include "host/files/descriptor.h"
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
// and one that the victim shares with the group, so that any member may give its files a new name;
// a file of another member's that the group may read and write, outside the root; and a file
// that is not there.
struct VictimsFiles {
  fs::path own_store;
  fs::path shared_store;
  fs::path members_file;
  fs::path missing;
};

// What the planter puts in the place of a file in the root.
enum class Plant { link, hard_link, fifo, folder };

struct Planting {
  const char* name;
  uid_t planter;
  Plant plant;
  const char* file;
  // What a link leads to.
  fs::path VictimsFiles::*target;
  // Why the victim's open is refused, after the root and a slash.
  const char* refused;
};

void PrintTo(const Planting& planting, std::ostream* out) { *out << planting.name; }

void plant(const Planting& planting, const fs::path& root, const VictimsFiles& victims) {
  const fs::path file = root / planting.file;
  fs::remove(file);
  switch (planting.plant) {
    case Plant::link:
      return fs::create_symlink(victims.*planting.target, file);
    case Plant::hard_link:
      return fs::create_hard_link(victims.*planting.target, file);
    case Plant::fifo:
      EXPECT_EQ(mkfifo(file.c_str(), 0660), 0);
      return;
    case Plant::folder:
      fs::create_directory(file);
      return;
  }
}

const Planting kPlantings[] = {
    {"LinkAtTheIds", kPlanter, Plant::link, "records.db-ids", &VictimsFiles::own_store,
     "records.db-ids is a link owned by user 2001"},
    {"RootsOwnLinkAtTheIds", kRoot, Plant::link, "records.db-ids", &VictimsFiles::own_store,
     "records.db-ids is a link owned by user 0"},
    {"DanglingLinkAtTheIds", kPlanter, Plant::link, "records.db-ids", &VictimsFiles::missing,
     "records.db-ids is a link owned by user 2001"},
    {"HardLinkAtTheIds", kPlanter, Plant::hard_link, "records.db-ids", &VictimsFiles::shared_store,
     "records.db-ids has 2 links"},
    {"FifoAtTheQueue", kPlanter, Plant::fifo, "records.db-queue", nullptr,
     "records.db-queue is a FIFO, not a regular file"},
    {"FolderAtTheQueue", kPlanter, Plant::folder, "records.db-queue", nullptr,
     "records.db-queue is a folder, not a regular file"},
    {"LinkAtTheDatabase", kPlanter, Plant::link, "records.db", &VictimsFiles::own_store,
     "records.db is a link owned by user 2001"},
    {"HardLinkAtTheDatabase", kPlanter, Plant::hard_link, "records.db", &VictimsFiles::shared_store,
     "records.db has 2 links"},
    // SQLite makes and opens its log and its index itself, and gives them the store's owner when
    // root runs it.
    {"LinkAtTheLog", kPlanter, Plant::link, "records.db-wal", &VictimsFiles::own_store,
     "records.db-wal is a link owned by user 2001"},
    {"RootsOwnLinkAtTheLog", kRoot, Plant::link, "records.db-wal", &VictimsFiles::members_file,
     "records.db-wal is a link owned by user 0"},
    {"HardLinkToAMembersFileAtTheLog", kPlanter, Plant::hard_link, "records.db-wal",
     &VictimsFiles::members_file, "records.db-wal has 2 links"},
    {"FifoAtTheLog", kPlanter, Plant::fifo, "records.db-wal", nullptr,
     "records.db-wal is a FIFO, not a regular file"},
    {"LinkAtTheIndex", kPlanter, Plant::link, "records.db-shm", &VictimsFiles::members_file,
     "records.db-shm is a link owned by user 2001"},
    {"HardLinkToAMembersFileAtTheIndex", kPlanter, Plant::hard_link, "records.db-shm",
     &VictimsFiles::members_file, "records.db-shm has 2 links"},
    {"FifoAtTheIndex", kPlanter, Plant::fifo, "records.db-shm", nullptr,
     "records.db-shm is a FIFO, not a regular file"},
    {"FolderAtTheIndex", kPlanter, Plant::folder, "records.db-shm", nullptr,
     "records.db-shm is a folder, not a regular file"},
    // SQLite opens a journal that it finds, to know whether it must roll the store back.
    {"LinkAtTheJournal", kPlanter, Plant::link, "records.db-journal", &VictimsFiles::members_file,
     "records.db-journal is a link owned by user 2001"},
    {"HardLinkToAMembersFileAtTheJournal", kPlanter, Plant::hard_link, "records.db-journal",
     &VictimsFiles::members_file, "records.db-journal has 2 links"},
    {"FifoAtTheJournal", kPlanter, Plant::fifo, "records.db-journal", nullptr,
     "records.db-journal is a FIFO, not a regular file"},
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

  // A file of another member's outside the root, which the group may read and write, so that any
  // member may give it a second name in the root.
  void make_members_notes() const {
    make_folder(members_notes.parent_path(), kMember, kShared, 0750);
    write_file(members_notes, kMembersNotes);
    give(members_notes, kMember, kShared, 0660);
  }

  // That it holds what it did, and is still the member's.
  void expect_members_notes_as_they_were() const {
    EXPECT_TRUE(contents_of(members_notes) == kMembersNotes) << "user 2002's file was written";
    const struct stat facts = facts_of(members_notes);
    EXPECT_EQ(facts.st_uid, kMember);
    EXPECT_EQ(facts.st_gid, kShared);
    EXPECT_EQ(facts.st_mode & 07777, 0660);
  }

  // Why the store is refused, where `why` names a file in `where`, the root unless it is given.
  std::string refusal(const char* why, const fs::path& where = {}) const {
    return "cannot open the database " + (root / "records.db").string() + ": " +
           (where.empty() ? root : where).string() + "/" + why;
  }

  static constexpr std::string_view kMembersNotes = "the notes of user 2002";
  TemporaryFolder folder;
  const fs::path root = folder.path() / "root";
  const fs::path members_notes = folder.path() / "members" / "notes";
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
    make_members_notes();
  }

  const uid_t victim = std::get<0>(GetParam());
  const Planting& planting = std::get<1>(GetParam());
  const VictimsFiles victims{folder.path() / "own" / "records.db",
                             folder.path() / "shared" / "records.db", members_notes,
                             folder.path() / "own" / "new"};
};

TEST_P(AStoreInASharedRoot, RefusesWhatAnotherUserPlantedAndLeavesTheVictimsFilesAsTheyWere) {
  const std::string own_before = contents_of(victims.own_store);
  const std::string shared_before = contents_of(victims.shared_store);
  // While another member holds the store, the victim's open neither waits for it to leave.
  const auto is_held = shared_with_children<std::atomic<bool>>();
  const auto is_done = shared_with_children<std::atomic<bool>>();
  const pid_t holder = start_as(kMember, kMember, *go,
                                [&] {
                                  RecordManagerUser user(root);
                                  is_held->store(true);
                                  return wait_for(*is_done);
                                },
                                {kShared});
  ASSERT_TRUE(wait_for(*is_held));
  expect_as(planting.planter, [&] {
    plant(planting, root, victims);
    return true;
  });
  expect_as(victim, [&] {
    alarm(10);  // a FIFO, or a wait for the holder, would keep it for a minute or for ever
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
  is_done->store(true);
  EXPECT_EQ(outcome_of(holder), 0);
  EXPECT_EQ(contents_of(victims.own_store), own_before);
  EXPECT_EQ(contents_of(victims.shared_store), shared_before);
  EXPECT_FALSE(fs::exists(victims.missing));
  expect_members_notes_as_they_were();
}

std::string name_of(const ::testing::TestParamInfo<std::tuple<uid_t, Planting>>& test) {
  return std::string(std::get<1>(test.param).name) + "OpenedByUser" +
         std::to_string(std::get<0>(test.param));
}

INSTANTIATE_TEST_SUITE_P(AsRootOrAMember, AStoreInASharedRoot,
                         ::testing::Combine(::testing::Values(kRoot, kMember),
                                            ::testing::ValuesIn(kPlantings)),
                         name_of);

// SQLite writes a journal while it makes a new store, once it has removed any that it found there:
// a member who gives a file of another's the journal's name again and again gets in between, and
// SQLite would write the journal into that file, and as root give it the store's owner.
class ANewStoreInASharedRoot : public ::testing::TestWithParam<uid_t>, protected SharedRoot {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
    make_members_notes();
  }
};

TEST_P(ANewStoreInASharedRoot, WritesNoJournalIntoAnotherNameOfAMembersFile) {
  constexpr int kStores = 30;
  const auto is_done = shared_with_children<std::atomic<bool>>();
  const fs::path journal = root / "records.db-journal";
  const pid_t planter = start_as(kPlanter, kPlanter, *go,
                                 [&] {
                                   while (!is_done->load()) {
                                     link(members_notes.c_str(), journal.c_str());
                                   }
                                   return true;
                                 },
                                 {kShared});
  expect_as(GetParam(), [&] {
    for (int store = 0; store < kStores; ++store) {
      try {
        RecordManagerUser user(root);
      } catch (const std::runtime_error& refusal) {
        EXPECT_EQ(refusal.what(), this->refusal("records.db-journal has 2 links"));
      }
      for (const char* file : {"records.db", "records.db-ids", "records.db-queue"}) {
        fs::remove(root / file);
      }
    }
    return true;
  });
  is_done->store(true);
  EXPECT_EQ(outcome_of(planter), 0);
  expect_members_notes_as_they_were();
}

INSTANTIATE_TEST_SUITE_P(AsRootOrAMember, ANewStoreInASharedRoot, ::testing::Values(kRoot, kMember),
                         [](const auto& test) {
                           return "OpenedByUser" + std::to_string(test.param);
                         });

// A file of root's that only root may use, which a member has kept a second name of, as of the old
// file that root replaces by a rename, and moves beside the store once it has no other name, while
// nothing holds the store. It has one name, which nobody changes, so it passes every look.
struct FoundFile {
  const char* name;
  const char* suffix;
  std::string_view contents;
};

void PrintTo(const FoundFile& found, std::ostream* out) { *out << found.name; }

// SQLite gives an empty one the mode that it asks for.
const FoundFile kFoundFiles[] = {
    {"Log", "-wal", "root's old secret"},         {"EmptyLog", "-wal", ""},
    {"Index", "-shm", "root's old secret"},       {"EmptyIndex", "-shm", ""},
    {"Journal", "-journal", "root's old secret"},
};

// The store is made by root, or by a member.
class AFileFoundBesideTheStore : public ::testing::TestWithParam<std::tuple<uid_t, FoundFile>>,
                                 protected SharedRoot {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
    make_store(root, maker, kShared, 0660);
  }

  const uid_t maker = std::get<0>(GetParam());
  const FoundFile& found = std::get<1>(GetParam());
};

// Root's process and a member's each open the store, and the file keeps its owner, group and mode,
// whatever becomes of its name.
TEST_P(AFileFoundBesideTheStore, KeepsItsOwnerGroupAndMode) {
  const fs::path place = root / concat("records.db", found.suffix);
  ASSERT_FALSE(fs::exists(place));
  const fs::path roots = folder.path() / "roots";
  write_file(roots, found.contents);
  give(roots, kRoot, kRoot, 0600);
  const qort::Descriptor file(roots, O_PATH);
  fs::rename(roots, place);
  expect_as(kRoot, [&] {
    RecordManagerUser opener(root);
    return opener.create(kPath, kLayout) == Status::ok;
  });
  expect_as(kMember, [&] {
    RecordManagerUser opener(root);
    return opened(opener).insert("01") == Status::ok;
  });
  struct stat facts {};
  ASSERT_EQ(fstat(file.number(), &facts), 0);
  EXPECT_EQ(facts.st_uid, kRoot);
  EXPECT_EQ(facts.st_gid, kRoot);
  EXPECT_EQ(facts.st_mode & 07777, 0600);
}

INSTANTIATE_TEST_SUITE_P(MadeByRootOrAMember, AFileFoundBesideTheStore,
                         ::testing::Combine(::testing::Values(kRoot, kMember),
                                            ::testing::ValuesIn(kFoundFiles)),
                         [](const auto& test) {
                           return concat(std::get<1>(test.param).name, "InAStoreMadeByUser",
                                         std::to_string(std::get<0>(test.param)));
                         });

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
  // A second name of the link in the root, as any member may give it with fs.protected_hardlinks
  // off.
  bool has_a_second_name = false;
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
    {"RootsWithASecondNameForRoot", kRoot, kRoot, false, "records.db is a link with 2 names", false,
     true},
    {"RootsWithASecondNameForAMember", kRoot, kMember, false, "records.db is a link with 2 names",
     false, true},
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
  if (link.has_a_second_name) {
    ASSERT_EQ(
        linkat(AT_FDCWD, (root / "records.db").c_str(), AT_FDCWD, (root / "copia").c_str(), 0), 0);
  }
  if (link.is_swapped_elsewhere) {
    expect_as(kPlanter, [&] {
      fs::remove(elsewhere / "records.db");
      fs::create_symlink(other / "records.db", elsewhere / "records.db");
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
