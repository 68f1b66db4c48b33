#include "host/services/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <thread>

#include "host/files/descriptor.h"

namespace qort {
namespace {

// The program's own descriptor in the child, which the path names. The system resolves that path
// through the child's descriptor, so it is the very file that was checked, and a script's
// interpreter reads the script through it.
constexpr int kProgram = STDERR_FILENO + 1;

// Above the descriptors that the child gives the program, so that putting those in place
// overwrites none of these, whatever numbers this process's own have, even 0 to 3.
constexpr int kAside = 10;

Descriptor aside(int file) { return Descriptor(fcntl(file, F_DUPFD_CLOEXEC, kAside)); }

// Answers 0, or the number of the error. posix_spawn blocks signals and resets their handlers in
// the child until it starts the program, and copies none of this process's memory.
int start(const Command& command, pid_t& child) {
  const Descriptor program = aside(command.program);
  const Descriptor working_folder = aside(command.working_folder);
  const Descriptor error_log = aside(command.error_log);
  if (!program || !working_folder || !error_log) return errno;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&files, error_log.number(), STDERR_FILENO);
  posix_spawn_file_actions_addfchdir_np(&files, working_folder.number());
  posix_spawn_file_actions_adddup2(&files, program.number(), kProgram);
  posix_spawn_file_actions_addclosefrom_np(&files, kProgram + 1);
  posix_spawnattr_t own_group;
  posix_spawnattr_init(&own_group);
  posix_spawnattr_setflags(&own_group, POSIX_SPAWN_SETPGROUP);

  const int error = posix_spawn(&child, proc_path(kProgram).c_str(), &files, &own_group,
                                const_cast<char* const*>(command.argv), environ);
  posix_spawnattr_destroy(&own_group);
  posix_spawn_file_actions_destroy(&files);
  return error;
}

std::optional<Failure> failure_in(int status) {
  if (WIFSIGNALED(status)) {
    return Failure{"was ended by signal " + std::to_string(WTERMSIG(status))};
  }
  const int code = WEXITSTATUS(status);
  if (code == 0) return std::nullopt;
  return Failure{"failed with exit code " + std::to_string(code), code};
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
