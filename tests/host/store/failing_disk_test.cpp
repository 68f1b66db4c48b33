// The record manager when its disk fails.
#include "support/failing_disk.h"

#include <sqlite3.h>

#include <vector>

#include "fixture.h"

namespace vermalia::testing {
namespace {

// Reads the database through a read-only connection of its own, beside the record manager. The
// answer starts as "none" and changes only when a row arrives, so a database that can't be opened
// or queried is never taken for "ok".
std::string integrity_of(const std::filesystem::path& database) {
  sqlite3* connection = nullptr;
  sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  std::string answer = "none";
  sqlite3_exec(
      connection, "PRAGMA integrity_check",
      [](void* found, int, char** values, char**) {
        *static_cast<std::string*>(found) = values[0];
        // Zero lets sqlite3_exec go on to the next row; with several rows the last one stays in
        // the answer.
        return 0;
      },
      &answer, nullptr);
  sqlite3_close(connection);
  return answer;
}

// Whatever was written since the last good sync may be lost, so the commit that met the failure
// and every later call of this process, through any connection, answer 2 and write nothing.
TEST(AFailedSync, StopsTheStoreUntilItIsOpenedAgain) {
  TemporaryFolder folder;
  std::vector<std::string> told;
  {
    // The disk outlives both users, so the count checked at the end of its scope also covers what
    // they might write while closing.
    FailingDisk disk;
    {
      RecordManagerUser user(folder.path());
      RecordManagerUser colleague(folder.path());
      user.manager().tell_failures_to([&](std::string_view line) { told.emplace_back(line); });
      ASSERT_EQ(user.create(kPath, kLayout), Status::ok);
      RecordManagerFile file = opened(user);
      RecordManagerFile theirs = opened(colleague);
      ASSERT_EQ(file.insert("10"), Status::ok);
      // The new file, its record "77" and the record "20" share one transaction, while "10" is
      // already committed. A single failed sync at end() thus decides over all three together.
      user.begin();
      ASSERT_EQ(user.create("NEW", kLayout), Status::ok);
      ASSERT_EQ(opened(user, "NEW").insert("77"), Status::ok);
      ASSERT_EQ(file.insert("20"), Status::ok);

      disk.fail_sync(1);
      EXPECT_EQ(user.end(), Status::io_error);
      EXPECT_EQ(file.insert("30"), Status::io_error);
      EXPECT_EQ(file.get(get_first), "status 2");
      EXPECT_EQ(theirs.get(get_first), "status 2");
      EXPECT_EQ(theirs.call(close), Status::io_error);
      EXPECT_EQ(RecordManagerFile{colleague}.open(kPath), Status::io_error);
      EXPECT_EQ(colleague.create("OTHER", kLayout), Status::io_error);
      EXPECT_EQ(colleague.begin(), Status::io_error);
      // exists has no status to give, so a stopped store answers false even for a file that was
      // created.
      EXPECT_FALSE(user.manager().exists(kPath));
      std::string problem;
      // Both users are still in scope here, and a fresh manager on the same path must not get
      // round the stop while they are.
      EXPECT_FALSE(qort::RecordManager::open(folder.path() / "records.db", {}, problem));
      EXPECT_EQ(problem, "cannot open the database " + (folder.path() / "records.db").string() +
                             ": a failed sync has stopped it, until every user of it in this "
                             "process has closed it");
    }
    EXPECT_EQ(disk.writes_since_failure(), 0);
  }
  const std::string database = (folder.path() / "records.db").string();
  // Many calls failed after the sync did, yet the listener hears of it just once.
  EXPECT_EQ(told, std::vector<std::string>{
                      database +
                      ": a sync failed at a commit, whose outcome is therefore unknown: disk I/O "
                      "error. This process uses the store no more until the installation is "
                      "opened again."});

  // The failed commit had reached the log whole, so recovery keeps it.
  RecordManagerUser user(folder.path());
  EXPECT_EQ(opened(user).scan(), "10,20,");
  EXPECT_EQ(opened(user, "NEW").scan(), "77,");
  EXPECT_EQ(integrity_of(database), "ok");
}

// SQLite checkpoints once the log holds a thousand pages: the commit stands, the store stops.
TEST(AFailedSync, AtACheckpointStopsTheStoreToo) {
  TemporaryFolder folder;
  FailingDisk disk;
  std::vector<std::string> told;
  RecordManagerUser user(folder.path());
  user.manager().tell_failures_to([&](std::string_view line) { told.emplace_back(line); });
  ASSERT_EQ(user.create(kPath, kLayout), Status::ok);
  RecordManagerFile file = opened(user);
  for (int number = 0; number < 10'000 && told.empty(); ++number) {
    // Armed anew before each insert: one that syncs only for its commit never reaches the second
    // sync, so the failure waits for the insert that also sets off a checkpoint. That insert must
    // still answer ok.
    disk.fail_sync(2);  // the commit's own is the first
    // Two bytes make each key distinct: 300 gives 1 and 44. The braces keep zero bytes, which a C
    // string would end at.
    const std::string key{static_cast<char>(number / 256), static_cast<char>(number % 256)};
    ASSERT_EQ(file.insert(key), Status::ok);
  }
  EXPECT_EQ(file.get(get_first), "status 2");
  EXPECT_EQ(told, std::vector<std::string>{(folder.path() / "records.db").string() +
                                           ": a sync failed at a checkpoint: disk I/O error. This "
                                           "process uses the store no more until the "
                                           "installation is opened again."});
}

}  // namespace
}  // namespace vermalia::testing
