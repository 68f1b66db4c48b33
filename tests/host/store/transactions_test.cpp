/*
 * Exercises the transactions of the record store through two users of one folder: what one writes
 * stays hidden from the other until the transaction ends, and an abort takes it away. The later
 * tests bring in users of their own, and threads that keep transactions open, to check who has to
 * wait for the lock, who gives up, and that a waiting writer gets its turn.
 */
#include <atomic>
#include <thread>

#include "fixture.h"

namespace vermalia::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(Store, TransactionsDoNotNestAndTakeOnlyTheirOwnOperations) {
  EXPECT_EQ(user.end(), Status::no_transaction);
  EXPECT_EQ(user.abort(), Status::no_transaction);
  EXPECT_EQ(user.transact("00002"), Status::invalid_operation);
  // The operation code 00019 opens a transaction by itself, which is why the begin after it is
  // refused.
  EXPECT_EQ(user.transact("00019"), Status::ok);
  EXPECT_EQ(user.begin(), Status::transaction_active);
  EXPECT_EQ(user.end(), Status::ok);
}

TEST_F(Store, ATransactionSeesItsOwnWritesAndKeepsThoseOfClosedTables) {
  user.begin();
  fill({"10"});
  EXPECT_EQ(file.scan(), "10,");
  file.call(close);
  EXPECT_EQ(theirs.scan(), "");
  EXPECT_EQ(user.end(), Status::ok);
  EXPECT_EQ(theirs.scan(), "10,");
}

TEST_F(Store, ADuplicateInALaterKeyChangesNothingInsideATransaction) {
  user.create("TWO", {{}, 8, {primary_key(2), {1, {{3, 2}}, false}}});
  auto two = opened(user, "TWO");
  user.begin();
  two.insert("10 aa");
  two.insert("20 bb");
  EXPECT_EQ(two.update("30 aa"), Status::duplicate_key);
  EXPECT_EQ(two.insert("40 aa"), Status::duplicate_key);
  // Both refusals leave 20 bb in place as the current record, so this update turns it into 30 cc
  // and frees bb for the insert that follows.
  EXPECT_EQ(two.update("30 cc"), Status::ok);
  EXPECT_EQ(two.insert("40 bb"), Status::ok);
  EXPECT_EQ(user.end(), Status::ok);
  EXPECT_EQ(two.scan(0) + two.scan(1), "10 aa,30 cc,40 bb,10 aa,40 bb,30 cc,");
}

TEST_F(Store, AnAbortUndoesWritesAndRemovalsButLeavesNewFilesEmpty) {
  fill({"10"});
  user.begin();
  fill({"20"});
  user.create("NEW", kLayout);
  auto fresh = opened(user, "NEW");
  fresh.insert("30");
  user.create("PASSING", kLayout);
  user.manager().remove("PASSING");
  user.manager().remove(kPath);
  // The removal bars this handle only until the abort, after which the same handle scans the file
  // again.
  EXPECT_EQ(file.insert("25"), Status::must_reopen);
  EXPECT_EQ(user.abort(), Status::ok);

  EXPECT_EQ(file.scan(), "10,");
  EXPECT_FALSE(user.manager().exists("PASSING"));
  // The abort took away 30, the record this handle stood on, so nothing is left to update,
  // although the file itself stays and takes new records.
  EXPECT_EQ(fresh.update("31"), Status::conflict);
  EXPECT_EQ(fresh.insert("40"), Status::ok);
  EXPECT_EQ(opened(colleague, "NEW").scan(), "40,");
}

// A roll-back takes its records away but not their ids, so what another user inserts next comes
// after them among duplicates, and a handle that stood on one goes on to it.
TEST_F(Store, APlaceOnARolledBackInsertIsBeforeWhatOthersInsertLater) {
  ASSERT_EQ(theirs.insert("30 kk"), Status::ok);
  user.begin();
  fill({"10 kk"});
  ASSERT_EQ(user.abort(), Status::ok);
  ASSERT_EQ(theirs.insert("20 kk"), Status::ok);
  EXPECT_EQ(file.get(get_next, {}, 1), "20 kk");
  EXPECT_EQ(file.get(get_next, {}, 1), "status 9");
  // The step past the end failed and left the place on 20 kk, so the record before it is 30 kk,
  // which was inserted first.
  EXPECT_EQ(file.get(get_previous, {}, 1), "30 kk");
}

TEST_F(Store, ARecordManagerRollsBackWhenItGoes) {
  {
    RecordManagerUser leaving(folder.path());
    leaving.begin();
    EXPECT_EQ(opened(leaving).insert("10"), Status::ok);
  }
  // This insert would fail as locked if the user that went had kept its transaction open.
  fill({"20"});
  EXPECT_EQ(file.scan(), "20,");
}

TEST_F(Store, OnlyWritersWaitForATransactionAndGiveUpAsLocked) {
  fill({"10"});
  user.begin();
  fill({"20"});

  RecordManagerUser reader(folder.path());
  EXPECT_EQ(opened(reader).scan(), "10,");
  EXPECT_EQ(reader.create(kPath, kLayout), Status::file_exists);

  EXPECT_EQ(theirs.insert("30"), Status::locked);
  EXPECT_EQ(colleague.begin(), Status::locked);
  user.end();
  EXPECT_EQ(colleague.begin(), Status::ok);
}

TEST_F(Store, APatientWriterGetsItsTurn) {
  RecordManagerUser patient(folder.path());
  user.begin();
  fill({"10"});
  std::jthread later([&] {
    std::this_thread::sleep_for(100ms);
    user.end();
  });
  auto waiting = opened(patient);
  EXPECT_EQ(waiting.insert("20"), Status::ok);
  EXPECT_EQ(waiting.scan(), "10,20,");
}

TEST_F(Store, AWaitingWriterIsNotStarvedByBackToBackTransactions) {
  RecordManagerUser scan(folder.path());
  RecordManagerUser teller(folder.path());
  std::atomic<int> begun = 0;
  const std::jthread scanning([&](const std::stop_token& stop) {
    while (!stop.stop_requested() && begun < 200) {
      scan.begin();
      ++begun;
      std::this_thread::sleep_for(20ms);
      scan.end();
    }
  });
  auto cash = opened(teller);
  for (int n = 10; n < 20; ++n) {
    // Waits until a further transaction has begun, so that the insert meets a held lock. At 200
    // the scanning stops and the count no longer moves, so without that bound this loop could run
    // forever.
    for (const int seen = begun; begun == seen && seen < 200;) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(cash.insert(std::to_string(n)), Status::ok);
  }
  // One transaction for each insert, and room for a busy machine.
  EXPECT_LT(begun, 60);
}

}  // namespace
}  // namespace vermalia::testing
