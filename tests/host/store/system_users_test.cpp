// A store that several system users share, each with the rights that its files give them.
#include "system_users.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "fixture.h"

namespace vermalia::testing {
namespace {

// User and group ids that nobody else holds.
constexpr uid_t kTeller = 60001;
constexpr uid_t kOfficer = 60002;
constexpr uid_t kRoot = 0;
constexpr gid_t kStaff = 60010;

const char* const kBeside[] = {"records.db-ids", "records.db-queue"};

// The files that the host keeps beside the database take its permission bits, whatever the umask.
TEST(ASharedStore, GivesTheFilesBesideTheDatabaseItsPermissions) {
  const TemporaryFolder folder;
  { RecordManagerUser maker(folder.path()); }
  for (const char* file : kBeside) std::filesystem::remove(folder.path() / file);
  chmod((folder.path() / "records.db").c_str(), 0660);
  const mode_t umask_before = umask(027);
  { RecordManagerUser user(folder.path()); }
  umask(umask_before);
  for (const char* file : kBeside) {
    EXPECT_EQ(facts_of(folder.path() / file).st_mode & 0777, 0660) << file;
  }
}

class AStoreOfSeveralUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
  }

  // A store made before the files beside it, which an administrator opens to others, in a folder
  // where anyone may make a file.
  void open_to_others(mode_t mode, uid_t owner, gid_t group) {
    { RecordManagerUser maker(folder.path()); }
    for (const char* file : kBeside) std::filesystem::remove(folder.path() / file);
    chmod(folder.path().c_str(), 01777);
    chmod(database.c_str(), mode);
    chown(database.c_str(), owner, group);
  }

  TemporaryFolder folder;
  std::filesystem::path database = folder.path() / "records.db";
  std::shared_ptr<std::atomic<bool>> go = shared_with_children<std::atomic<bool>>();
};

TEST_F(AStoreOfSeveralUsers, StaysOpenToThemWhenRootMakesTheFilesBesideIt) {
  open_to_others(0666, kTeller, kTeller);
  const auto officer_works = [&] {
    RecordManagerUser officer(folder.path());
    return officer.create(kPath, kLayout) == Status::ok &&
           opened(officer).insert("01") == Status::ok;
  };
  const pid_t officer = start_as(kOfficer, kOfficer, *go, officer_works);
  {
    RecordManagerUser administrator(folder.path());
    for (const char* file : kBeside) {
      const struct stat facts = facts_of(folder.path() / file);
      EXPECT_EQ(facts.st_mode & 0777, 0666) << file;
      EXPECT_EQ(facts.st_uid, kTeller) << file;
      EXPECT_EQ(facts.st_gid, kTeller) << file;
    }
    go->store(true);
    EXPECT_EQ(outcome_of(officer), 0);
  }
  RecordManagerUser administrator(folder.path());
  EXPECT_EQ(opened(administrator).scan(), "01,");
}

// Whoever makes the files beside the database gives them its group.
TEST_F(AStoreOfSeveralUsers, StaysOpenToTheGroupThatItIsSharedWith) {
  open_to_others(0660, kRoot, kStaff);
  go->store(true);
  for (const uid_t user : {kTeller, kOfficer}) {
    const auto works = [&] {
      RecordManagerUser staff(folder.path());
      return staff.create(kPath, kLayout) != Status::io_error;
    };
    EXPECT_EQ(outcome_of(start_as(user, user, *go, works, {kStaff})), 0) << user;
  }
  for (const char* file : kBeside) {
    const struct stat facts = facts_of(folder.path() / file);
    EXPECT_EQ(facts.st_mode & 0777, 0660) << file;
    EXPECT_EQ(facts.st_uid, kTeller) << file;
    EXPECT_EQ(facts.st_gid, kStaff) << file;
  }
}

// As a program that runs with the rights of its file's owner.
TEST_F(AStoreOfSeveralUsers, LetsInAProcessWhoseEffectiveUserMayWriteIt) {
  chmod(folder.path().c_str(), 0755);
  { RecordManagerUser maker(folder.path()); }
  const pid_t teller = start_as(kTeller, kRoot, *go, [&] {
    RecordManagerUser user(folder.path());
    return user.create(kPath, kLayout) == Status::ok;
  });
  RecordManagerUser holder(folder.path());
  go->store(true);
  EXPECT_EQ(outcome_of(teller), 0);
}

// The files are open to all and the folder is not: SQLite needs it only when it makes the log.
TEST_F(AStoreOfSeveralUsers, RefusesAFolderThatCannotBeWrittenWhetherOrNotTheStoreIsHeld) {
  chmod(folder.path().c_str(), 0755);
  { RecordManagerUser maker(folder.path()); }
  chmod(database.c_str(), 0666);
  for (const char* file : kBeside) chmod((folder.path() / file).c_str(), 0666);
  const std::string refusal = "cannot open the database " + database.string() + ": its folder " +
                              folder.path().string() + " cannot be written: Permission denied";
  for (const bool is_held : {true, false}) {
    SCOPED_TRACE(is_held ? "held by another process" : "held by nobody");
    go->store(false);
    const pid_t teller = start_as(kTeller, kTeller, *go, [&] {
      std::string problem;
      EXPECT_FALSE(qort::RecordManager::open(database, {}, problem));
      EXPECT_EQ(problem, refusal);
      return true;
    });
    std::optional<RecordManagerUser> holder;
    if (is_held) holder.emplace(folder.path());
    go->store(true);
    EXPECT_EQ(outcome_of(teller), 0);
  }
}

// Members of a group, each with a group of its own besides, and the group that a store is shared
// through, in a folder that gives its files the group, or does not.
constexpr uid_t kMember = 2002;
constexpr uid_t kOtherMember = 2003;
constexpr gid_t kShared = 3000;

// A root that root made for the group, with `mode`, in a folder that anyone may pass through.
std::filesystem::path make_shared_root(const TemporaryFolder& folder, mode_t mode) {
  chmod(folder.path().c_str(), 0755);
  std::filesystem::path root = folder.path() / "root";
  make_folder(root, kRoot, kShared, mode);
  return root;
}

class AStoreSharedThroughAGroup : public ::testing::TestWithParam<mode_t> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
    go->store(true);
    chmod(folder.path().c_str(), 0755);
    make_folder(root, kRoot, kShared, GetParam());
    make_store(root, kRoot, kShared, 0660);
  }

  TemporaryFolder folder;
  std::filesystem::path root = folder.path() / "root";
  std::shared_ptr<std::atomic<bool>> go = shared_with_children<std::atomic<bool>>();
};

// SQLite gives the log and the index that a member makes the member's own group.
TEST_P(AStoreSharedThroughAGroup, IsOpenToTwoOfItsMembersAtOnce) {
  const auto is_held = shared_with_children<std::atomic<bool>>();
  const auto is_done = shared_with_children<std::atomic<bool>>();
  const auto holds = [&] {
    RecordManagerUser user(root);
    is_held->store(true);
    wait_for(*is_done);
    return true;
  };
  const auto opens = [&] {
    std::string problem;
    EXPECT_TRUE(qort::RecordManager::open(root / "records.db", {}, problem)) << problem;
    return true;
  };
  const pid_t holder = start_as(kMember, kMember, *go, holds, {kShared});
  wait_for(*is_held);
  const pid_t other = start_as(kOtherMember, kOtherMember, *go, opens, {kShared});
  EXPECT_EQ(outcome_of(other), 0);
  is_done->store(true);
  EXPECT_EQ(outcome_of(holder), 0);
}

INSTANTIATE_TEST_SUITE_P(WithOrWithoutTheSetgidBit, AStoreSharedThroughAGroup,
                         ::testing::Values(0770, 02770));

// SQLite would make the log and the index with the umask's permissions, and only then give them the
// store's: a member that opened in between could only read them, and its store could not be
// written. Each round, the last of the two to close removes them, and the next round makes them.
TEST(AStoreInTheDocumentedLayout, LetsTwoMembersWithTheUsualUmaskOpenAtOnceAndWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
  const TemporaryFolder folder;
  const std::filesystem::path root = make_shared_root(folder, 03770);
  {
    RecordManagerUser maker(root);
    maker.create(kPath, kLayout);
  }
  make_store(root, kRoot, kShared, 0660);
  constexpr int kRounds = 60;
  const auto go = shared_with_children<std::atomic<bool>>();
  const auto failures = shared_with_children<std::atomic<int>>();
  for (int round = 0; round < kRounds; ++round) {
    go->store(false);
    std::vector<pid_t> members;
    for (const uid_t member : {kMember, kOtherMember}) {
      const int number = 2 * round + static_cast<int>(member - kMember);
      const std::string record{static_cast<char>('A' + number / 10),
                               static_cast<char>('0' + number % 10)};
      members.push_back(start_as(member, member, *go,
                                 [&, record] {
                                   umask(022);
                                   try {
                                     RecordManagerUser user(root);
                                     if (opened(user).insert(record) != Status::ok) ++*failures;
                                   } catch (const std::runtime_error& refusal) {
                                     ADD_FAILURE() << refusal.what();
                                   }
                                   return true;
                                 },
                                 {kShared}));
    }
    go->store(true);
    for (const pid_t member : members) EXPECT_EQ(outcome_of(member), 0);
  }
  EXPECT_EQ(failures->load(), 0) << "inserts that failed, of " << 2 * kRounds;
  RecordManagerUser administrator(root);
  EXPECT_EQ(std::ranges::count(opened(administrator).scan(), ','), 2 * kRounds);
}

// A member who makes the store in a root that the group may write gives the group its store to
// write, whatever the member's umask, and the files beside it, which take the store's permissions.
TEST(ANewStoreInASharedRoot, IsTheGroupsToWriteWhateverTheUmaskOfItsMaker) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
  const TemporaryFolder folder;
  const std::filesystem::path root = make_shared_root(folder, 02770);
  std::atomic<bool> go = true;
  for (const uid_t member : {kMember, kOtherMember}) {
    const auto inserts = [&] {
      umask(022);
      RecordManagerUser user(root);
      if (member == kMember) user.create(kPath, kLayout);
      return opened(user).insert(member == kMember ? "01" : "02") == Status::ok;
    };
    EXPECT_EQ(outcome_of(start_as(member, member, go, inserts, {kShared})), 0) << member;
  }
  for (const char* file : {"records.db", "records.db-ids", "records.db-queue"}) {
    const struct stat facts = facts_of(root / file);
    EXPECT_EQ(facts.st_mode & 07777, 0664) << file;
    EXPECT_EQ(facts.st_gid, kShared) << file;
  }
}

}  // namespace
}  // namespace vermalia::testing
