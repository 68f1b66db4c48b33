// The mailer is started from the descriptors that the host hands over, whatever their numbers: a
// suite may have closed its standard input, output or error before it opened the host.
#include "host/services/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/files/descriptor.h"
#include "support/child_processes.h"
#include "support/refused_calls.h"
#include "support/temporary_folder.h"

namespace qort {
namespace {

namespace fs = std::filesystem;
using vermalia::testing::contents_of;
using vermalia::testing::fork_child;
using vermalia::testing::outcome_of;
using vermalia::testing::refuse_system_call;
using vermalia::testing::start_child;
using vermalia::testing::TemporaryFolder;
using vermalia::testing::write_file;

// Runs the program at `path` in `folder`, with its standard error at /dev/null.
std::optional<Failure> run(const fs::path& path, std::vector<const char*> argv,
                           const fs::path& folder,
                           std::chrono::milliseconds time_limit = std::chrono::seconds(10)) {
  argv.push_back(nullptr);
  const Descriptor program(path, O_PATH | O_CLOEXEC);
  const Descriptor working_folder(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
  const Descriptor error_log("/dev/null", O_WRONLY | O_CLOEXEC);
  return run_to_end({.program = program.number(),
                     .argv = argv.data(),
                     .working_folder = working_folder.number(),
                     .error_log = error_log.number(),
                     .time_limit = time_limit});
}

std::string reason_of(const std::optional<Failure>& failure) {
  return failure ? failure->reason : "succeeded";
}

enum class Handed { program, working_folder, error_log };

// Runs the program with the descriptor `handed` at `number`, in a child of the test, where what
// stood at that number may be closed.
void run_with(Handed handed, int number, const fs::path& folder) {
  const pid_t child = start_child([&] {
    // Each out of the way first, so that only the one handed stands at a low number.
    const auto out_of_the_way = [](int file) {
      const int moved = fcntl(file, F_DUPFD_CLOEXEC, 20);
      close(file);
      return moved;
    };
    int files[] = {out_of_the_way(open((folder / "mailer").c_str(), O_PATH | O_CLOEXEC)),
                   out_of_the_way(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                   out_of_the_way(open((folder / "errors.log").c_str(), O_WRONLY | O_APPEND))};
    int& moved = files[static_cast<int>(handed)];
    if (dup3(moved, number, O_CLOEXEC) < 0) return false;
    close(moved);
    moved = number;
    const char* const argv[] = {"mailer", nullptr};
    const auto failure = run_to_end({.program = files[0],
                                     .argv = argv,
                                     .working_folder = files[1],
                                     .error_log = files[2],
                                     .time_limit = std::chrono::seconds(10)});
    return !failure;
  });
  EXPECT_EQ(outcome_of(child), 0);
}

TEST(AChildProcess, StartsFromTheHandedDescriptorsWhateverTheirNumbers) {
  for (const Handed handed : {Handed::program, Handed::working_folder, Handed::error_log}) {
    for (int number = 0; number <= 3; ++number) {
      SCOPED_TRACE(std::to_string(static_cast<int>(handed)) + " at " + std::to_string(number));
      const TemporaryFolder folder;
      write_file(folder.path() / "mailer", "#!/bin/sh\necho ran >>here\necho said >&2\n");
      chmod((folder.path() / "mailer").c_str(), 0755);
      write_file(folder.path() / "errors.log", "");
      run_with(handed, number, folder.path());
      EXPECT_EQ(contents_of(folder.path() / "here"), "ran\n");
      EXPECT_EQ(contents_of(folder.path() / "errors.log"), "said\n");
    }
  }
}

// The program gets the signals that the caller blocks and ignores, as any program that it started
// would, but SIGCHLD at its default, so that it may wait for children of its own.
TEST(AChildProcess, GetsTheCallersSignalsButSIGCHLDAtItsDefault) {
  const TemporaryFolder folder;
  const pid_t child = start_child([&] {
    for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGCHLD, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigprocmask(SIG_SETMASK, &blocked, nullptr);
    // No shell, which would set SIGCHLD as it needs.
    return !run("/usr/bin/awk", {"awk", R"(/^Sig[BI]/ { print > "here" })", "/proc/self/status"},
                folder.path());
  });
  EXPECT_EQ(outcome_of(child), 0);
  // Each signal is the bit below its number: SIGUSR2 is 12, SIGPIPE 13, and the threads library
  // keeps 32 and 33 for itself: a program that it starts gets them ignored.
  EXPECT_EQ(contents_of(folder.path() / "here"),
            "SigBlk:\t0000000000000800\nSigIgn:\t0000000180001000\n");
}

// Runs a program with the caller's own child ended and not yet reaped, which must stay so.
void reaps_its_watcher_but_no_child_of_the_callers(bool has_descriptors) {
  const TemporaryFolder folder;
  const pid_t child = start_child([&] {
    if (!has_descriptors && !refuse_system_call(SYS_pidfd_open, ENOSYS)) return false;
    const pid_t own = fork_child();
    if (own == 0) _exit(7);
    siginfo_t ended{};
    waitid(P_PID, own, &ended, WEXITED | WNOWAIT);
    EXPECT_EQ(reason_of(run("/bin/true", {"true"}, folder.path())), "succeeded");
    int status = 0;
    EXPECT_EQ(waitpid(own, &status, 0), own);
    EXPECT_EQ(status, 7 << 8);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    return true;
  });
  EXPECT_EQ(outcome_of(child), 0);
}

// The watcher is this process's child: once it has told the outcome it is reaped, but a child of
// the caller's own, which has ended meanwhile, is left to the caller, also where the system gives
// no process descriptor for the watcher, and the host reaps it by its number.
TEST(AChildProcess, ReapsItsWatcherButNoChildOfTheCallers) {
  for (const bool has_descriptors : {true, false}) {
    SCOPED_TRACE(has_descriptors ? "with a process descriptor" : "without one");
    reaps_its_watcher_but_no_child_of_the_callers(has_descriptors);
  }
}

// At the time limit, a program that has just ended by itself gives its own outcome: it did not run
// out of time. The watcher is held up between the end of its wait and its kill until then.
TEST(AChildProcess, ThatEndsByItselfAtTheTimeLimitGivesItsOwnOutcome) {
  const TemporaryFolder folder;
  const pid_t child = start_child([&] {
    const char* const options = std::getenv("ASAN_OPTIONS");
    const std::string in_any_order = "verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", (options ? options + (':' + in_any_order) : in_any_order).c_str(), 1);
    setenv("LD_PRELOAD", LATE_KILL, 1);
    for (const auto& [script, reason] :
         {std::pair("sleep 0.2", "succeeded"),
          std::pair("sleep 0.2; exit 3", "failed with exit code 3")}) {
      SCOPED_TRACE(script);
      EXPECT_EQ(reason_of(run("/bin/sh", {"sh", "-c", script}, folder.path(),
                              std::chrono::milliseconds(50))),
                reason);
    }
    return true;
  });
  EXPECT_EQ(outcome_of(child), 0);
}

// A program that leaves its process group does not escape the time limit.
TEST(AChildProcess, IsKilledAtTheTimeLimitEvenOutsideItsProcessGroup) {
  const TemporaryFolder folder;
  const char* const leaves = R"(
import os, time
os.setpgid(0, os.getpgid(os.getppid()))
time.sleep(3)
open("went on", "w"))";
  EXPECT_EQ(reason_of(run("/usr/bin/python3", {"python3", "-c", leaves}, folder.path(),
                          std::chrono::milliseconds(500))),
            "ran out of time");
  EXPECT_FALSE(fs::exists(folder.path() / "went on"));
}

}  // namespace
}  // namespace qort
