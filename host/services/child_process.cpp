#include "host/services/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <thread>

namespace qort {
namespace {

// Answers 0, or the number of the error.
int start(const Command& command, pid_t& child) {
  if (command.executable.empty()) return ENOENT;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&files, command.error_log, STDERR_FILENO);
  // Before the close, which would take the folder's descriptor too.
  posix_spawn_file_actions_addfchdir_np(&files, command.working_folder);
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  posix_spawnattr_t own_group;
  posix_spawnattr_init(&own_group);
  posix_spawnattr_setflags(&own_group, POSIX_SPAWN_SETPGROUP);

  const int error = posix_spawn(&child, command.executable.c_str(), &files, &own_group,
                                const_cast<char* const*>(command.argv), environ);
  posix_spawnattr_destroy(&own_group);
  posix_spawn_file_actions_destroy(&files);
  return error;
}

std::optional<std::string> failure_in(int status) {
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) == 0) return std::nullopt;
  return "failed with exit code " + std::to_string(WEXITSTATUS(status));
}

std::optional<std::string> wait_for(pid_t child, std::chrono::milliseconds time_limit) {
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  do {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended < 0) return "ended with an unknown outcome";
    if (ended == child) return failure_in(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  kill(-child, SIGKILL);
  waitpid(child, nullptr, 0);
  return "ran out of time";
}

}  // namespace

std::optional<std::string> run_to_end(const Command& command) {
  pid_t child = 0;
  if (const int error = start(command, child)) {
    return std::string("cannot be started: ") + std::strerror(error);
  }
  return wait_for(child, command.time_limit);
}

}  // namespace qort
