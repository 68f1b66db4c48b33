#include "host/services/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

namespace qort {
namespace {

// Where the child keeps what it needs until it starts the program: above the descriptors that it
// gives the program, so that putting those in place takes none of these.
constexpr int kAside = 10;
constexpr int kProgram = STDERR_FILENO + 1;  // what the system names a script "/dev/fd/3" by
constexpr int kReport = kProgram + 1;        // closed when the program starts

int aside(int file) { return file < 0 ? file : fcntl(file, F_DUPFD_CLOEXEC, kAside); }

// Puts the descriptors in place, and goes to the working folder. False when it cannot: errno
// says why.
bool prepare(const Command& command, int report) {
  const int program = aside(command.program);
  const int error_log = aside(command.error_log);
  const int input = aside(open("/dev/null", O_RDONLY | O_CLOEXEC));
  const int output = aside(open("/dev/null", O_WRONLY | O_CLOEXEC));
  return program >= 0 && error_log >= 0 && input >= 0 && output >= 0 &&
         fchdir(command.working_folder) == 0 && dup2(input, STDIN_FILENO) >= 0 &&
         dup2(output, STDOUT_FILENO) >= 0 && dup2(error_log, STDERR_FILENO) >= 0 &&
         dup2(program, kProgram) >= 0 && dup3(report, kReport, O_CLOEXEC) >= 0 &&
         close_range(kReport + 1, ~0U, 0) == 0;
}

// The child of fork(2), which may only make calls that are safe there. Tells the parent through
// `report` why the program could not be started.
[[noreturn]] void start_program(const Command& command, int report) {
  report = aside(report);
  if (prepare(command, report)) {
    fexecve(kProgram, const_cast<char* const*>(command.argv), environ);
    report = kReport;
  }
  const int error = errno;
  if (write(report, &error, sizeof error) < 0) _exit(126);
  _exit(127);
}

// Answers 0, or the number of the error.
int start(const Command& command, pid_t& child) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  child = fork();
  if (child == 0) {
    setpgid(0, 0);
    start_program(command, report[1]);
  }
  const int forked = errno;
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    return forked;
  }
  setpgid(child, child);  // so that the group is there for a kill, whichever process runs first
  int error = 0;
  ssize_t size = 0;
  do {
    size = read(report[0], &error, sizeof error);
  } while (size < 0 && errno == EINTR);
  close(report[0]);
  if (size != static_cast<ssize_t>(sizeof error)) return 0;
  waitpid(child, nullptr, 0);
  return error;
}

std::optional<Failure> failure_in(int status) {
  if (WIFSIGNALED(status)) {
    return Failure{"was ended by signal " + std::to_string(WTERMSIG(status))};
  }
  if (WEXITSTATUS(status) == 0) return std::nullopt;
  return Failure{"failed with exit code " + std::to_string(WEXITSTATUS(status)), true};
}

std::optional<Failure> wait_for(pid_t child, std::chrono::milliseconds time_limit) {
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  do {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended < 0) return Failure{"ended with an unknown outcome"};
    if (ended == child) return failure_in(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  kill(-child, SIGKILL);
  waitpid(child, nullptr, 0);
  return Failure{"ran out of time"};
}

}  // namespace

std::optional<Failure> run_to_end(const Command& command) {
  pid_t child = 0;
  if (const int error = start(command, child)) {
    return Failure{std::string("cannot be started: ") + std::strerror(error)};
  }
  return wait_for(child, command.time_limit);
}

}  // namespace qort
