// Searches that may be answered from records read earlier, where the model does not reach.
#include <unistd.h>

#include "fixture.h"
#include "host/store/database.h"
#include "support/child_processes.h"

namespace vermalia::testing {
namespace {

using ReadingAhead = Store;

TEST_F(ReadingAhead, ABatchCutShortByItsSizeIsNotTheEndOfTheFile) {
  constexpr FileLayout kLongRecords{{}, 8000, {primary_key(2)}};
  user.create("LONG", kLongRecords);
  auto records = opened(user, "LONG", kLongRecords.record_length);
  for (int n = 0; n < 40; ++n) records.insert(digits(n, 2));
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
    EXPECT_EQ(file.get(get_next), group == "1" ? "20" : "30");
  }
  EXPECT_EQ(file.get(get_greater_or_equal, "31"), "31");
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
  ASSERT_EQ(database->statement("UPDATE records SET data = 'cut'").run(), Status::ok);
  EXPECT_EQ(file.get(get_equal, "10"), "status 2");
  EXPECT_EQ(file.get(get_equal, "10"), "status 2");
}

TEST(Processes, FindWhatAnotherHasWrittenSinceTheSameSearch) {
  const TemporaryFolder folder;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Started first, since a child must not inherit an open database.
  const pid_t writer = start_child([&] {
    ::close(ends[1]);
    if (char byte = 0; read(ends[0], &byte, 1) != 0) return false;
    RecordManagerUser user(folder.path());
    return opened(user).insert("10") == Status::ok;
  });
  RecordManagerUser user(folder.path());
  user.create(kPath, kLayout);
  auto file = opened(user);
  file.insert("20");
  EXPECT_EQ(file.get(get_equal, "10"), "status 4");

  for (const int end : ends) ::close(end);
  EXPECT_EQ(outcome_of(writer), 0);
  EXPECT_EQ(file.get(get_equal, "10"), "10");
}

}  // namespace
}  // namespace vermalia::testing
