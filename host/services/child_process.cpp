// The program is started by the host's own watcher, which waits for it and writes its outcome to a
// pipe. The watcher is this process's child, and so the caller's: the caller may reap it, or have
// the system reap it, as when it ignores SIGCHLD or sets SA_NOCLDWAIT. That changes nothing, since
// the outcome has travelled by the pipe. The program is the watcher's child, which only the watcher
// reaps.
#include "host/services/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include "host/files/descriptor.h"
#include "host/services/own_programs.h"
#include "host/watcher/outcome.h"
#include "host/watcher/pidfd.h"

namespace qort {
namespace {

// The watcher's descriptors after its standard ones: the program's own, which the program gets
// too, and the pipe's end, which it does not.
constexpr int kProgram = STDERR_FILENO + 1;
constexpr int kOutcome = kProgram + 1;

// Above the descriptors that the watcher is given, so that putting those in place overwrites none
// of these, whatever numbers this process's own have, even 0 to 4.
constexpr int kAside = 10;

Descriptor aside(int file) { return Descriptor(fcntl(file, F_DUPFD_CLOEXEC, kAside)); }

// What the watcher is given, set aside.
struct ToHand {
  Descriptor program, working_folder, error_log, outcome;
};

// Answers 0, or the number of the error. posix_spawn blocks signals and resets their handlers in
// the child until it starts the watcher, and copies none of this process's memory. A SIGCHLD that
// the caller ignores would stay ignored through the start, and the system would then reap the
// program unseen.
int start(const std::string& watcher, const std::vector<const char*>& argv,
          const char* const* environment, const ToHand& files, pid_t& started) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, files.error_log.number(), STDERR_FILENO);
  posix_spawn_file_actions_addfchdir_np(&actions, files.working_folder.number());
  posix_spawn_file_actions_adddup2(&actions, files.program.number(), kProgram);
  posix_spawn_file_actions_adddup2(&actions, files.outcome.number(), kOutcome);
  posix_spawn_file_actions_addclosefrom_np(&actions, kOutcome + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t by_default;
  sigemptyset(&by_default);
  sigaddset(&by_default, SIGCHLD);
  posix_spawnattr_setsigdefault(&attributes, &by_default);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

  const int error =
      posix_spawn(&started, watcher.c_str(), &actions, &attributes,
                  const_cast<char* const*>(argv.data()), const_cast<char* const*>(environment));
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

// The outcome that the watcher writes just before it ends, or nothing when it ends without one. A
// copy of the pipe's end that a fork in another thread took meanwhile may outlive the watcher, so
// its end is also seen on its pidfd, where there is one.
std::optional<Outcome> read_outcome(int pipe, int watcher) {
  Outcome outcome{};
  auto* const bytes = reinterpret_cast<char*>(&outcome);
  size_t count = 0;
  pollfd ready[] = {{.fd = pipe, .events = POLLIN, .revents = 0},
                    {.fd = watcher, .events = POLLIN, .revents = 0}};
  while (count < sizeof outcome) {
    const int readiness = poll(ready, 2, -1);
    if (readiness < 0 && errno == EINTR) continue;
    if (readiness < 0 || ready[0].revents == 0) return std::nullopt;
    const ssize_t read_now = read(pipe, bytes + count, sizeof outcome - count);
    if (read_now < 0 && errno == EINTR) continue;
    if (read_now <= 0) return std::nullopt;
    count += static_cast<size_t>(read_now);
  }
  return outcome;
}

// The watcher by its number, and by its pidfd where the system gives one: a kernel before 5.3, a
// seccomp filter or a full table of descriptors may not.
struct Watcher {
  pid_t number = 0;
  Descriptor pidfd;
};

// Without a pidfd, nothing tells that the number is still the watcher's: the caller may have reaped
// it, and another child of the caller's may have taken the number since, whose end a wait would
// wait for, however long it runs, and take from the caller. So the number is only looked at, never
// waited on, and only once the watcher has told its outcome or closed its end of the pipe, when it
// has all but ended. The system gives a number out again only once it has given out all the others
// in turn, which takes far longer than that. A watcher that has not ended after a few seconds, as
// one that someone has stopped, is left to the caller.
void reap_by_number(pid_t watcher) {
  using namespace std::chrono_literals;
  const auto give_up = std::chrono::steady_clock::now() + 5s;
  for (std::chrono::microseconds nap = 100us;;
       nap = std::min<std::chrono::microseconds>(nap * 2, 10ms)) {
    siginfo_t ended{};
    const int looked = waitid(P_PID, watcher, &ended, WEXITED | WNOHANG);
    if (looked < 0 ? errno != EINTR : ended.si_pid != 0) return;
    if (std::chrono::steady_clock::now() >= give_up) return;
    std::this_thread::sleep_for(nap);
  }
}

// Unless the caller has reaped it, or had the system do so, which it tells with ECHILD. The pidfd
// stands for the watcher alone, so no child of the caller's that has taken its number since is
// reaped instead.
void reap(const Watcher& watcher) {
  if (!watcher.pidfd) return reap_by_number(watcher.number);
  siginfo_t ended{};
  while (waitid(P_PIDFD, watcher.pidfd.number(), &ended, WEXITED) < 0 && errno == EINTR) {
  }
}

// Starts the watcher, which writes the outcome to `written`.
std::optional<Failure> start_watcher(const Command& command, Descriptor written, Watcher& watcher) {
  const ToHand files{aside(command.program), aside(command.working_folder),
                     aside(command.error_log), aside(written.number())};
  if (!files.program || !files.working_folder || !files.error_log || !files.outcome) {
    return cannot_be_started(errno);
  }
  const std::string path = own_program("qort_watcher").string();
  const std::string time_limit = std::to_string(command.time_limit.count());
  std::vector<const char*> argv{"qort_watcher", time_limit.c_str()};
  for (const char* const* argument = command.argv; argument && *argument; ++argument) {
    argv.push_back(*argument);
  }
  argv.push_back(nullptr);
  const char* const* const environment = command.environment ? command.environment : environ;
  if (const int error = start(path, argv, environment, files, watcher.number)) {
    return Failure{"cannot be started through " + path + ": " + std::strerror(error)};
  }
  // At once, while the watcher is still starting: one that had ended, and been reaped by the
  // caller, would have left its number to another process.
  watcher.pidfd = Descriptor(pidfd_open(watcher.number, 0));
  return std::nullopt;
}

std::optional<Failure> failure_in(const std::optional<Outcome>& outcome, std::string_view place) {
  if (outcome) {
    const int value = outcome->value;
    switch (outcome->kind) {
      case Outcome::exited:
        if (value == 0) return std::nullopt;
        return Failure{"failed with exit code " + std::to_string(value), value};
      case Outcome::ended_by_signal:
        return Failure{"was ended by signal " + std::to_string(value)};
      case Outcome::not_started:
        return cannot_be_started(value, place);
      case Outcome::out_of_time:
        return Failure{"ran out of time"};
    }
  }
  return Failure{.reason = "ended with an unknown outcome", .is_unknown = true};
}

}  // namespace

Failure cannot_be_started(int error, std::string_view place) {
  std::string reason = "cannot be started";
  if (!place.empty()) reason.append(" as ").append(place);
  return Failure{reason.append(": ").append(std::strerror(error))};
}

// This process's end of the pipe is closed once the watcher has started, so that the pipe ends
// with the watcher.
std::optional<Failure> run_to_end(const Command& command) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return cannot_be_started(errno);
  const Descriptor outcome(pipe_ends[0]);
  Watcher watcher;
  if (auto failure = start_watcher(command, Descriptor(pipe_ends[1]), watcher)) return failure;
  const auto told = read_outcome(outcome.number(), watcher.pidfd.number());
  reap(watcher);
  return failure_in(told, command.place);
}

}  // namespace qort
