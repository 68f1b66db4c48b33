// Searches that may be answered from records read earlier, where the model does not reach.
#include <unistd.h>

#include <array>
#include <functional>

#include "fixture.h"
#include "host/store/database.h"
#include "support/child_processes.h"

namespace vermalia::testing {
namespace {

using ReadingAhead = Store;

// A child that does its work once this process asks for the outcome. It is started first, since a
// child must not inherit an open database.
class Released {
 public:
  explicit Released(const std::function<bool()>& work) {
    EXPECT_EQ(pipe(ends_.data()), 0);
    // The child closes its copy of the write end first, or its own read would never see the pipe
    // end. Nothing is ever written: a read of 0 bytes, once the parent has closed its end, is the
    // signal to begin.
    child_ = start_child([&] {
      ::close(ends_[1]);
      char byte = 0;
      return read(ends_[0], &byte, 1) == 0 && work();
    });
  }
  // Closing the write end releases the child, and the wait makes its work complete before this
  // returns. Call it once, as the descriptors are closed afterwards.
  int outcome() {
    for (const int end : ends_) ::close(end);
    return outcome_of(child_);
  }

 private:
  std::array<int, 2> ends_{};
  pid_t child_ = 0;
};

TEST_F(ReadingAhead, ABatchCutShortByItsSizeIsNotTheEndOfTheFile) {
  constexpr FileLayout kLongRecords{{}, 8000, {primary_key(2)}};
  user.create("LONG", kLongRecords);
  auto records = opened(user, "LONG", kLongRecords.record_length);
  for (int n = 0; n < 40; ++n) records.insert(digits(n, 2));
  // The 40 records come to 320,000 bytes. If a batch that stopped early were taken for the end of
  // the file, a later key would be answered as missing.
  for (int n = 0; n < 40; ++n) EXPECT_EQ(records.get(get_equal, digits(n, 2)), digits(n, 2));
}

// Searches that are each followed by three steps read so far ahead at once.
TEST_F(ReadingAhead, RunsAfterSearchesSeeOthersWritesAndGoOnPastWhatWasReadAhead) {
  fill({"10", "11", "12", "13", "20", "21", "22", "23", "30", "31", "32", "33", "40", "41", "42",
        "43", "44", "45"});
  for (const std::string group : {"1", "2"}) {
    EXPECT_EQ(file.get(get_greater_or_equal, group + "1"), group + "1");
    EXPECT_EQ(file.get(get_next), group + "2");
    EXPECT_EQ(file.get(get_next), group + "3");
    // The fourth step leaves the three records read ahead: after 11, 12 and 13 comes 20, which has
    // to be fetched anew.
    EXPECT_EQ(file.get(get_next), group == "1" ? "20" : "30");
  }
  EXPECT_EQ(file.get(get_greater_or_equal, "31"), "31");
  // The other user changes what lies just ahead of 31. A stale answer would be 32 for the first
  // step, or 40 in place of 34 for the second.
  EXPECT_EQ(theirs.get(get_equal, "32"), "32");
  EXPECT_EQ(theirs.call(erase), Status::ok);
  EXPECT_EQ(file.get(get_next), "33");
  EXPECT_EQ(theirs.insert("34"), Status::ok);
  EXPECT_EQ(file.get(get_next), "34");
  EXPECT_EQ(file.get(get_next), "40");

  EXPECT_EQ(file.get(get_greater_or_equal, "41"), "41");
  for (const char* next : {"42", "43", "44", "45", "status 9"}) {
    EXPECT_EQ(file.get(get_next), next);
  }
}

TEST_F(ReadingAhead, AnAbortTakesBackWhatWasFoundAndWhatWasMissed) {
  fill({"10"});
  user.begin();
  file.update("20");
  auto finder = opened(user);
  // Inside the transaction 10 is missed and 20 is found. The abort turns both answers round, so
  // neither the miss nor the hit may be kept.
  ASSERT_EQ(finder.get(get_equal, "10"), "status 4");
  ASSERT_EQ(finder.get(get_equal, "20"), "20");
  user.abort();
  EXPECT_EQ(finder.get(get_equal, "20"), "status 4");
  EXPECT_EQ(finder.get(get_equal, "10"), "10");
}

TEST_F(ReadingAhead, AReadThatFailedIsNotRememberedAsFindingNothing) {
  fill({"10"});
  std::string problem;
  const auto database = qort::Database::open(folder.path() / "records.db", {}, problem);
  // The statement goes to the database directly and leaves data shorter than a record, which the
  // search reports as status 2. A second answer of status 4 would mean that the failure was
  // remembered as an absent record.
  ASSERT_EQ(database->statement("UPDATE records SET data = 'cut'").run(), Status::ok);
  EXPECT_EQ(file.get(get_equal, "10"), "status 2");
  EXPECT_EQ(file.get(get_equal, "10"), "status 2");
}

// Each search here is followed by two steps, so that later searches read three records at once.
TEST_F(ReadingAhead, OutlastsWritesToOtherFilesButNotToItsOwnThroughAnyHandleNorAnAbort) {
  user.create("OTHER", kLayout);
  auto other = opened(user, "OTHER");
  auto second = opened(user);
  fill({"10", "12", "14", "20", "22", "24", "30", "32", "34"});
  for (const std::string group : {"1", "2", "3"}) {
    EXPECT_EQ(file.get(get_greater_or_equal, group + "0"), group + "0");
    // This write falls between a search and its steps but goes to another file, so the run must
    // carry on undisturbed.
    EXPECT_EQ(other.insert(group + "9"), Status::ok);
    EXPECT_EQ(file.get(get_next), group + "2");
    EXPECT_EQ(file.get(get_next), group + "4");
  }

  EXPECT_EQ(file.get(get_greater_or_equal, "30"), "30");
  EXPECT_EQ(second.get(get_equal, "32"), "32");
  // The write comes through another handle of the same user, while the first handle stands on 30
  // with 32 and 34 ahead of it. It must then see the new 32 and no longer find 34.
  EXPECT_EQ(second.update("32 aX"), Status::ok);
  EXPECT_EQ(file.get(get_next), "32 aX");
  EXPECT_EQ(second.get(get_equal, "34"), "34");
  EXPECT_EQ(second.call(erase), Status::ok);
  EXPECT_EQ(file.get(get_greater_or_equal, "33"), "status 9");

  EXPECT_EQ(user.begin(), Status::ok);
  EXPECT_EQ(second.insert("36"), Status::ok);
  // This run reads 36 before it is committed. After the abort a search from 35 must find nothing,
  // and the 49 in the other file must be gone too.
  EXPECT_EQ(file.get(get_greater_or_equal, "30"), "30");
  EXPECT_EQ(file.get(get_next), "32 aX");
  EXPECT_EQ(file.get(get_next), "36");
  EXPECT_EQ(other.insert("49"), Status::ok);
  EXPECT_EQ(user.abort(), Status::ok);
  EXPECT_EQ(file.get(get_greater_or_equal, "35"), "status 9");
  EXPECT_EQ(file.get(get_greater_or_equal, "30"), "30");
  EXPECT_EQ(file.get(get_next), "32 aX");
  EXPECT_EQ(file.get(get_next), "status 9");
  EXPECT_EQ(other.scan(), "19,29,39,");
}

TEST(Processes, FindWhatAnotherHasWrittenSinceTheSameSearch) {
  const TemporaryFolder folder;
  Released writer([&] {
    RecordManagerUser user(folder.path());
    return opened(user).insert("10") == Status::ok;
  });
  RecordManagerUser user(folder.path());
  user.create(kPath, kLayout);
  auto file = opened(user);
  file.insert("20");
  // This miss is what could be remembered. The child opens the store and inserts 10 only when its
  // outcome is asked for, by which time the file exists.
  EXPECT_EQ(file.get(get_equal, "10"), "status 4");

  EXPECT_EQ(writer.outcome(), 0);
  EXPECT_EQ(file.get(get_equal, "10"), "10");
}

// The other's commit falls between two of this one's own, to another file.
TEST(Processes, FindWhatAnotherHasErasedAmongWhatWasReadAhead) {
  const TemporaryFolder folder;
  Released eraser([&] {
    RecordManagerUser user(folder.path());
    auto file = opened(user);
    return file.get(get_equal, "12") == "12" && file.call(erase) == Status::ok;
  });
  RecordManagerUser user(folder.path());
  user.create(kPath, kLayout);
  user.create("OTHER", kLayout);
  auto file = opened(user);
  auto other = opened(user, "OTHER");
  for (const char* record : {"10", "12", "14"}) file.insert(record);
  EXPECT_EQ(file.get(get_equal, "10"), "10");
  EXPECT_EQ(file.get(get_next), "12");
  EXPECT_EQ(file.get(get_next), "14");
  EXPECT_EQ(file.get(get_equal, "10"), "10");  // and the two after it
  // The inserts of 90 and 91 enclose the other process's commit. If this process took its own
  // commits for the only changes, it would still answer 12 from what it read ahead, not 14.
  EXPECT_EQ(other.insert("90"), Status::ok);
  EXPECT_EQ(eraser.outcome(), 0);
  EXPECT_EQ(other.insert("91"), Status::ok);
  EXPECT_EQ(file.get(get_next), "14");
}

}  // namespace
}  // namespace vermalia::testing
