#include "support/command_output.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "support/child_processes.h"

namespace vermalia::testing {
namespace {

// Ends this process as the shell ended, so that its wait status is the shell's own.
[[noreturn]] void end_as(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

// Runs `command` in a shell, which prints into the pipe `ends`, in a process group that this
// process leads, and ends as the shell did. A shell passes no death signal on to what it starts,
// so when the tests' process ends first, this kills the whole group.
[[noreturn]] void guard(const std::string& command, const int (&ends)[2]) {
  setpgid(0, 0);
  sigset_t awaited;
  sigemptyset(&awaited);
  sigaddset(&awaited, SIGCHLD);
  sigaddset(&awaited, SIGTERM);
  sigset_t mask;
  sigprocmask(SIG_BLOCK, &awaited, &mask);
  struct sigaction child_ended {};
  child_ended.sa_handler = SIG_DFL;
  struct sigaction callers;
  sigaction(SIGCHLD, &child_ended, &callers);
  // Forked to end with its parent, which it has outlived so far: from here on that end is a
  // SIGTERM that it awaits, and kills the group for.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const pid_t shell = fork();
  if (shell == 0) {
    sigaction(SIGCHLD, &callers, nullptr);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    dup2(ends[1], STDOUT_FILENO);
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(127);
  }
  ::close(ends[0]);
  ::close(ends[1]);
  for (int signal = SIGCHLD; shell > 0 && signal == SIGCHLD;) {
    int status = 0;
    if (waitpid(shell, &status, WNOHANG) == shell) end_as(status);
    sigwait(&awaited, &signal);
  }
  kill(0, SIGKILL);
  _exit(127);
}

}  // namespace

CommandOutput::CommandOutput(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  guard_ = fork_child();
  if (guard_ == 0) guard(command, ends);
  ::close(ends[1]);
  if (guard_ > 0) {
    pipe_ = fdopen(ends[0], "r");
  } else {
    ::close(ends[0]);
  }
}

int CommandOutput::end() {
  if (guard_ <= 0) return -1;
  if (pipe_) std::fclose(std::exchange(pipe_, nullptr));
  int status = -1;
  waitpid(std::exchange(guard_, -1), &status, 0);
  return status;
}

std::string CommandOutput::up_to(int end) {
  std::string text;
  for (int c = 0; (c = std::fgetc(pipe_)) != end && c != EOF;) text += static_cast<char>(c);
  return text;
}

}  // namespace vermalia::testing
