// What only real processes can show: crashes, races and a disk that fills up.
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "fixture.h"
#include "support/child_processes.h"

namespace vermalia::testing {
namespace {

// A scan ends each record with a comma, so counting commas counts records: "after," is one. This
// holds as long as no record contains a comma itself.
size_t count_of(RecordManagerFile file, int key_number = 0) {
  return std::ranges::count(file.scan(key_number), ',');
}

// Whichever child creates the file first gets ok and the others file_exists, so both answers count
// as success. A child that could not open the root at all would fail the test.
TEST(Processes, ThatOpenANewRootAtOnceAllSucceed) {
  for (int round = 0; round < 10; ++round) {
    const TemporaryFolder folder;
    expect_all_succeed(8, [&] {
      RecordManagerUser user(folder.path());
      const Status status = user.create(kPath, kLayout);
      return status == Status::ok || status == Status::file_exists;
    });
  }
}

// Each that finds no ids file makes one, and all but the first use the first one's. Each that
// closes last removes the log and the index, which the next to open makes anew.
TEST(Processes, ThatOpenAndCloseAStoreAtOnceAllSucceed) {
  for (int round = 0; round < 10; ++round) {
    const TemporaryFolder folder;
    { RecordManagerUser maker(folder.path()); }
    // The database stays and its ids file goes, so the sixteen children race to make that file
    // again in each round.
    std::filesystem::remove(folder.path() / "records.db-ids");
    expect_all_succeed(16, [&] {
      for (int again = 0; again < 5; ++again) RecordManagerUser user(folder.path());
      return true;
    });
  }
}

TEST(Processes, ThatStepOneCounterInTransactionsLoseNoStep) {
  const TemporaryFolder folder;
  expect_all_succeed(2, [&] {
    RecordManagerUser user(folder.path());
    user.create(kPath, kLayout);
    auto counter = opened(user);
    counter.insert("NO000000");
    for (int step = 0; step < 200; ++step) {
      EXPECT_EQ(user.begin(), Status::ok);
      // The read has to come after begin. If both processes read 000007 before either wrote, both
      // would write 000008 and a step would be lost. The substr drops the two key characters, NO,
      // ahead of the digits.
      const int64_t last = read_digits(counter.get(get_equal, "NO").substr(2));
      EXPECT_EQ(counter.update("NO" + digits(last + 1, 6)), Status::ok);
      EXPECT_EQ(user.end(), Status::ok);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  });
  RecordManagerUser user(folder.path());
  // Two children take 200 steps each from 000000. The scan also expects a single record, so the
  // second child's create and insert must have been refused; their statuses go unchecked for that
  // reason.
  EXPECT_EQ(opened(user).scan(), "NO000400,");
}

constexpr FileLayout kLedger{{}, 1500, {primary_key(8), alternate_key(1, {{7, 1}})}};

void create_ledgers(const std::filesystem::path& folder) {
  RecordManagerUser user(folder);
  for (const char* path : {"SINGLE", "DEBIT", "CREDIT"}) user.create(path, kLedger);
}

RecordManagerFile ledger(RecordManagerUser& user, const std::string& path) {
  return opened(user, path, kLedger.record_length);
}

// Each step is a write of its own and a transaction over two files, and is then acknowledged.
bool write_until_killed(const std::filesystem::path& folder, int acknowledgements) {
  RecordManagerUser user(folder);
  auto single = ledger(user, "SINGLE");
  auto debit = ledger(user, "DEBIT");
  auto credit = ledger(user, "CREDIT");
  for (int step = 0;; ++step) {
    const std::string entry = digits(step, 8);
    // A braced list evaluates its calls from left to right, so begin, the two inserts and end run
    // in this order. All five have run before the first status is looked at.
    for (const Status status : {single.insert(entry), user.begin(), debit.insert(entry),
                                credit.insert(entry), user.end()}) {
      if (status != Status::ok) return false;
    }
    // The byte goes out after end has answered ok, so the reader never counts a step that was not
    // reported as committed. A byte already in the pipe outlives the writer.
    if (write(acknowledgements, ".", 1) != 1) return false;
  }
}

TEST(Processes, KilledWhileWritingLeaveAcknowledgedWritesAndWholeTransactions) {
  for (int round = 1; round <= 12; ++round) {
    const TemporaryFolder folder;
    create_ledgers(folder.path());
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The parent closes its copy of the write end right after this. With that copy open, the read
    // loop would wait forever once the writer is dead, as the pipe would never come to its end.
    const pid_t writer = start_child([&] { return write_until_killed(folder.path(), ends[1]); });
    ::close(ends[1]);
    size_t acknowledged = 0;
    for (char byte = 0; read(ends[0], &byte, 1) == 1;) {
      // Round 3 kills at the 24th byte after a pause of 111 microseconds, so that each round hits
      // another point of a step. The loop then goes on to count the bytes still in the pipe, since
      // those steps were acknowledged too.
      if (++acknowledged != 8U * round) continue;
      std::this_thread::sleep_for(std::chrono::microseconds(37 * round));
      kill(writer, SIGKILL);
    }
    ::close(ends[0]);
    ASSERT_TRUE(WIFSIGNALED(outcome_of(writer)));

    RecordManagerUser user(folder.path());
    const size_t debits = count_of(ledger(user, "DEBIT"));
    // More records than acknowledgements are allowed: the writer may die between a commit and its
    // byte. Fewer would mean that an acknowledged write was lost.
    EXPECT_GE(count_of(ledger(user, "SINGLE")), acknowledged);
    EXPECT_GE(debits, acknowledged);
    // Counting by both keys shows that the index of the alternate key agrees with the records, and
    // equality with DEBIT that no transaction was kept by half.
    EXPECT_EQ(count_of(ledger(user, "CREDIT"), 0), debits);
    EXPECT_EQ(count_of(ledger(user, "CREDIT"), 1), debits);
    EXPECT_EQ(ledger(user, "DEBIT").insert("next"), Status::ok);
  }
}

TEST(Processes, ThatRunOutOfDiskLoseTheWholeTransactionAndAreToldSo) {
  const TemporaryFolder folder;
  create_ledgers(folder.path());
  // The limit and the ignored signal hold for a whole process, so they are set in a child and
  // leave the test runner alone.
  expect_all_succeed(1, [&] {
    RecordManagerUser user(folder.path());
    auto debit = ledger(user, "DEBIT");
    const rlimit one_megabyte{1 << 20, 1 << 20};
    // By default this signal ends a process that writes past its file size limit. Ignored, it lets
    // the write fail with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &one_megabyte);

    auto credit = ledger(user, "CREDIT");
    user.begin();
    EXPECT_EQ(credit.insert("lost"), Status::ok);
    EXPECT_EQ(credit.get(get_first), "lost");
    Status status = Status::ok;
    // 100,000 records of 1500 bytes come to some 150 MB against a limit of one, so the bound just
    // keeps the loop finite if no insert fails.
    for (int n = 0; n < 100'000 && status == Status::ok; ++n) status = debit.insert(digits(n, 8));
    EXPECT_TRUE(status == Status::io_error || status == Status::disk_full);
    // The failed insert into DEBIT has taken back the record in CREDIT as well. Until end is
    // called the transaction stays failed and refuses "late"; end reports the loss, and "after"
    // then succeeds on its own.
    EXPECT_EQ(credit.get(get_first), "status 9");
    EXPECT_EQ(debit.insert("late"), Status::io_error);
    EXPECT_EQ(user.end(), Status::io_error);
    return debit.insert("after") == Status::ok;
  });
  RecordManagerUser user(folder.path());
  EXPECT_EQ(ledger(user, "DEBIT").scan(), "after,");
}

bool is_link(uint64_t system_call) {
#ifdef SYS_link
  if (system_call == SYS_link) return true;
#endif
  return system_call == SYS_linkat;
}

// Whether the file system of `folder` makes a file without a name, to be linked to one later.
bool makes_unnamed_files(const std::filesystem::path& folder) {
  const int unnamed = ::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
  if (unnamed >= 0) ::close(unnamed);
  return unnamed >= 0;
}

// Traces the child, which has stopped itself, and kills it as it enters its `nth` system call that
// gives a file a name: link or linkat. Answers whether it got so far.
bool kill_at_link(pid_t child, int nth) {
  // The first option marks system call stops with an extra bit, and the second kills the child if
  // this process ends before it.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  for (int links = 0, signal = 0;;) {
    int status = 0;
    ptrace(PTRACE_SYSCALL, child, nullptr, signal);
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return false;
    const bool is_system_call = WSTOPSIG(status) == (SIGTRAP | 0x80);
    // A signal meant for the child is handed on when it resumes, while a system call stop passes
    // none. The initial 0 also keeps the child's own SIGSTOP from stopping it again.
    signal = is_system_call ? 0 : WSTOPSIG(status);
    __ptrace_syscall_info call{};
    // A system call stops the child on entry and again on exit, so exits are left out or one link
    // would count twice. The increment must stay last, where it runs for link calls alone.
    if (is_system_call && ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) > 0 &&
        call.op == PTRACE_SYSCALL_INFO_ENTRY && is_link(call.entry.nr) && ++links == nth) {
      kill(child, SIGKILL);
      return WIFSIGNALED(outcome_of(child));
    }
  }
}

// The queue and then the ids are made, and each is linked to its name as soon as it is whole.
TEST(Processes, KilledWhileMakingAFileBesideTheDatabaseLeaveNothingOfIt) {
  for (const int nth : {1, 2}) {
    SCOPED_TRACE("killed at link " + std::to_string(nth));
    const TemporaryFolder folder;
    if (!makes_unnamed_files(folder.path())) {
      GTEST_SKIP() << "the file system of the temporary folder makes no file without a name";
    }
    { RecordManagerUser maker(folder.path()); }
    for (const char* file : {"records.db-ids", "records.db-queue"}) {
      std::filesystem::remove(folder.path() / file);
    }
    const pid_t maker = start_child([&] {
      // Tracing has to be asked for before the stop, since a plain waitpid reports stops of traced
      // children only. If it is refused the child exits instead, and the parent skips the test.
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) return false;
      raise(SIGSTOP);
      RecordManagerUser user(folder.path());
      return true;
    });
    int status = 0;
    waitpid(maker, &status, 0);
    if (!WIFSTOPPED(status)) GTEST_SKIP() << "this system lets no process trace its child";
    ASSERT_TRUE(kill_at_link(maker, nth));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename();
      // The closing hyphen matters: records.db-ids itself may exist, but a longer name that starts
      // with it would be a leftover.
      EXPECT_FALSE(name.starts_with("records.db-ids-") || name.starts_with("records.db-queue-"))
          << name;
    }
  }
}

}  // namespace
}  // namespace vermalia::testing
