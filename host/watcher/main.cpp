// qort_watcher runs a program for the host and tells the host how it ended:
//
//   qort_watcher TIME_LIMIT_IN_MILLISECONDS ARGUMENT...
//
// The program is open at descriptor 3, and the write end of a pipe at 4. The program gets the
// arguments, the watcher's descriptors 0 to 3 and no other, its environment, working folder and
// signals, and a process group of its own. At the time limit it is killed, with whatever it has
// started in that group, even once it has left the group. Once it is reaped, the watcher writes its
// outcome to the pipe and ends.
//
// The watcher is a child of the host's caller, which may reap it, or have the system reap it by
// ignoring SIGCHLD: the watcher's own exit status may never be read. The program is the watcher's
// child, and the host starts the watcher with SIGCHLD at its default, so only the watcher reaps it.

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/watcher/outcome.h"
#include "host/watcher/pidfd.h"

namespace qort {
namespace {

using std::chrono::milliseconds;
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
// reads the script through that descriptor too.
int start(char* const* argv, pid_t& program) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addclosefrom_np(&files, kOutcome);
  posix_spawnattr_t own_group;
  posix_spawnattr_init(&own_group);
  posix_spawnattr_setflags(&own_group, POSIX_SPAWN_SETPGROUP);
  const int error = posix_spawn(&program, "/proc/self/fd/3", &files, &own_group, argv, environ);
  posix_spawnattr_destroy(&own_group);
  posix_spawn_file_actions_destroy(&files);
  return error;
}

enum class Watched { ended, out_of_time, unwatched };

// Waits on the program's pidfd until it has ended, or until the deadline.
Watched wait_until(int program, steady_clock::time_point deadline) {
  pollfd ended{.fd = program, .events = POLLIN, .revents = 0};
  for (;;) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return Watched::out_of_time;
    const int count = poll(&ended, 1, static_cast<int>(std::min<milliseconds::rep>(left, INT_MAX)));
    if (count > 0) return Watched::ended;
    if (count < 0 && errno != EINTR) return Watched::unwatched;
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

int watch(char* const* argv, milliseconds limit) {
  pid_t program = 0;
  if (const int error = start(argv, program)) return tell({Outcome::not_started, error});
  const auto deadline = steady_clock::now() + limit;
  const int ended = pidfd_open(program, 0);
  const Watched watched = ended < 0 ? Watched::unwatched : wait_until(ended, deadline);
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
