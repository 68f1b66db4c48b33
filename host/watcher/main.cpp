// qort_watcher runs a program for the host and tells the host how it ended:
//
//   qort_watcher TIME_LIMIT_IN_MILLISECONDS ARGUMENT...
//
// The program is open at descriptor 3, and the write end of a pipe at 4. The program gets the
// arguments, the watcher's descriptors 0 to 3 and no other, its environment, working folder, signal
// mask and signals, and a process group of its own. At the time limit it is killed, with whatever
// it has started in that group, even once it has left the group. Once it is reaped, the watcher
// writes its outcome to the pipe and ends.
//
// The watcher is a child of the host's caller, which may reap it, or have the system reap it by
// ignoring SIGCHLD: the watcher's own exit status may never be read. The program is the watcher's
// only child, and the host starts the watcher with SIGCHLD at its default, so only the watcher
// reaps it, and every SIGCHLD that the watcher gets is the program's. It needs no descriptor of the
// program's, which a system may not give and a full table has no number for.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/watcher/outcome.h"

namespace qort {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::steady_clock;

constexpr int kOutcome = 4;

std::optional<milliseconds> time_limit(std::string_view given) {
  milliseconds::rep count = 0;
  const char* const end = given.data() + given.size();
  const auto [stop, error] = std::from_chars(given.data(), end, count);
  if (error != std::errc() || stop != end || count < 0) return std::nullopt;
  return milliseconds(count);
}

// Answers 0, or the number of the error. The system resolves the path through the child's own
// descriptor 3, so the program is the very file that the host opened, and a script's interpreter
// reads the script through that descriptor too. It starts with the signal mask `given`.
int start(char* const* argv, const sigset_t& given, pid_t& program) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addclosefrom_np(&files, kOutcome);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &given);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  const int error = posix_spawn(&program, "/proc/self/fd/3", &files, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return error;
}

enum class Watched { ended, out_of_time, unwatched };

// Waits until the program has ended, or until the deadline. SIGCHLD is blocked, so one that comes
// between the look and the wait stays pending for the wait. It also comes when the program is
// stopped or continued, so the wait goes on until a look finds it ended.
Watched wait_until(pid_t program, const sigset_t& child_changed,
                   steady_clock::time_point deadline) {
  for (;;) {
    siginfo_t ended{};
    if (waitid(P_PID, program, &ended, WEXITED | WNOHANG | WNOWAIT) != 0) return Watched::unwatched;
    if (ended.si_pid == program) return Watched::ended;
    const auto left = std::chrono::ceil<nanoseconds>(deadline - steady_clock::now());
    if (left <= nanoseconds::zero()) return Watched::out_of_time;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
    const timespec timeout{.tv_sec = seconds.count(), .tv_nsec = (left - seconds).count()};
    if (sigtimedwait(&child_changed, nullptr, &timeout) < 0 && errno != EAGAIN && errno != EINTR) {
      return Watched::unwatched;
    }
  }
}

// As its reaped status tells: one that was killed at the time limit ran out of time, but one that
// ended otherwise first, even between the end of the wait and the kill, did not.
Outcome outcome_of(const siginfo_t& ended, bool is_killed) {
  if (ended.si_code == CLD_EXITED) return {Outcome::exited, ended.si_status};
  if (is_killed && ended.si_status == SIGKILL) return {Outcome::out_of_time, 0};
  return {Outcome::ended_by_signal, ended.si_status};
}

int tell(const Outcome& outcome) {
  ssize_t written = 0;
  do {
    written = write(kOutcome, &outcome, sizeof outcome);
  } while (written < 0 && errno == EINTR);
  return written == sizeof outcome ? EXIT_SUCCESS : EXIT_FAILURE;
}

// SIGCHLD is blocked before the start, so that no end of the program goes unseen, and the program
// starts with the signal mask that the watcher was given.
int watch(char* const* argv, milliseconds limit) {
  sigset_t child_changed;
  sigemptyset(&child_changed);
  sigaddset(&child_changed, SIGCHLD);
  sigset_t given;
  sigprocmask(SIG_BLOCK, &child_changed, &given);
  pid_t program = 0;
  if (const int error = start(argv, given, program)) return tell({Outcome::not_started, error});
  const Watched watched = wait_until(program, child_changed, steady_clock::now() + limit);
  // Until it is reaped, its number is its own, even once it has left its process group.
  if (watched != Watched::ended) {
    kill(-program, SIGKILL);
    kill(program, SIGKILL);
  }
  siginfo_t status{};
  int reaped = 0;
  do {
    reaped = waitid(P_PID, program, &status, WEXITED);
  } while (reaped < 0 && errno == EINTR);
  // Where the time could not be watched, it was killed at any moment: nothing tells whether it
  // did its work.
  if (reaped < 0 || watched == Watched::unwatched) return EXIT_FAILURE;
  return tell(outcome_of(status, watched == Watched::out_of_time));
}

}  // namespace
}  // namespace qort

int main(int argc, char** argv) {
  const auto limit = argc > 2 ? qort::time_limit(argv[1]) : std::nullopt;
  if (!limit) return qort::tell({qort::Outcome::not_started, EINVAL});
  return qort::watch(argv + 2, *limit);
}
