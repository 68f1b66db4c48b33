// The program is started not by this process but by a watcher: a process that shares this one's
// memory, starts the program, waits for it, and writes its outcome there. A program's process ends
// with SIGCHLD to its parent, and a caller may ignore SIGCHLD or set SA_NOCLDWAIT, so that the
// system reaps its children unseen, or reap every child in a handler of its own: none of that
// reaches the watcher's child. The watcher itself ends with no signal, so it signals nobody, the
// system does not reap it, and a caller's wait for any child passes it by, unless it asks for every
// kind (__WALL); even then the outcome is written already.
// A thread of the host's starts the watcher, with every signal blocked, and waits as long as the
// watcher runs, since the watcher shares that thread's own memory too, such as errno. The caller's
// thread waits for that thread, and runs its signal handlers meanwhile.
#include "host/services/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>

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

// The watcher and the child share this process's memory and run on stacks that the sanitizers do
// not know, while this process's other threads go on. So all that they need is made beforehand,
// they make only calls that are safe in a signal handler, and the sanitizers leave them alone.
#define IN_ANOTHER_PROCESS __attribute__((no_sanitize("address", "undefined")))

// Enough for a few calls of the system.
class Stack {
 public:
  Stack()
      : base_(mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                   -1, 0)) {}
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;
  ~Stack() {
    if (base_ != MAP_FAILED) munmap(base_, kSize);
  }

  // Nothing when there is no room for it.
  void* top() const { return base_ == MAP_FAILED ? nullptr : static_cast<char*>(base_) + kSize; }

 private:
  static constexpr size_t kSize = 64 * 1024;
  void* base_;
};

// A run of the program: what the watcher is given, and what it tells.
struct Run {
  int program;
  int working_folder;
  int error_log;
  const char* path;  // of the program's descriptor in the child
  char* const* argv;
  sigset_t caller_mask;  // which the program gets
  std::chrono::milliseconds time_limit;
  Stack watcher_stack;
  Stack child_stack;

  bool is_told = false;  // the watcher has written what follows
  int error = 0;         // why the program was not started
  bool ran_out_of_time = false;
  siginfo_t outcome{};
};

// Puts `file` at `number` for the program. Where it stood, it is overwritten too, or closed with
// everything above kProgram.
IN_ANOTHER_PROCESS bool put(int file, int number) {
  return file == number || (file >= 0 && dup2(file, number) == number);
}

// The system's own form of sigaction, which takes any signal.
struct SignalAction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  uint64_t mask;
};

// A handler would run on this process's memory. One that is ignored stays ignored, as it would
// through any start of a program. The threads library keeps the signals below SIGRTMIN for itself,
// and its sigaction refuses them: they are ignored, as posix_spawn leaves them.
IN_ANOTHER_PROCESS bool reset_handled_signals() {
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  for (int number = 1; number < NSIG; ++number) {
    struct sigaction action {};
    if (number >= __SIGRTMIN && number < SIGRTMIN) {
      const SignalAction ignored{.handler = SIG_IGN, .flags = 0, .restorer = nullptr, .mask = 0};
      if (syscall(SYS_rt_sigaction, number, &ignored, nullptr, sizeof ignored.mask) != 0) {
        return false;
      }
    } else if (sigaction(number, nullptr, &action) == 0 && action.sa_handler != SIG_IGN &&
               action.sa_handler != SIG_DFL && sigaction(number, &by_default, nullptr) != 0) {
      return false;
    }
  }
  return true;
}

// In the child, whose signals are all blocked until its handlers are reset, so that no handler of
// the caller's runs in it.
IN_ANOTHER_PROCESS int become_program(void* given) {
  auto& run = *static_cast<Run*>(given);
  if (setpgid(0, 0) == 0 && reset_handled_signals() &&
      sigprocmask(SIG_SETMASK, &run.caller_mask, nullptr) == 0) {
    execve(run.path, run.argv, environ);
  }
  run.error = errno;
  return 127;
}

// Gives the watcher, and so the child, the descriptors 0 to 3 of the program, and no other, and
// the program's working folder. So the watcher holds none of this process's files open.
IN_ANOTHER_PROCESS bool prepare_files(const Run& run) {
  return put(open("/dev/null", O_RDONLY), STDIN_FILENO) &&
         put(open("/dev/null", O_WRONLY), STDOUT_FILENO) && put(run.error_log, STDERR_FILENO) &&
         fchdir(run.working_folder) == 0 && put(run.program, kProgram) &&
         close_range(kProgram + 1, ~0U, 0) == 0;
}

// Waits until the child has ended, or kills it, with whatever it has started, at the time limit.
// Answers whether it could watch the time.
IN_ANOTHER_PROCESS bool wait_for(int child, pid_t group, Run& run) {
  const auto deadline = std::chrono::steady_clock::now() + run.time_limit;
  pollfd ended{.fd = child, .events = POLLIN, .revents = 0};
  int ready = 0;
  do {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    ready = poll(&ended, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
  } while (ready < 0 && errno == EINTR);
  if (ready > 0) return true;
  kill(-group, SIGKILL);
  run.ran_out_of_time = ready == 0;
  return ready == 0;
}

// In the watcher. Its own handling of SIGCHLD, copied from the caller's, is the system's default,
// so that its child stays until it is reaped. Nothing tells how the child ended when the time
// could not be watched, so that it was killed at any moment, nor when it cannot be reaped.
IN_ANOTHER_PROCESS int watch(void* given) {
  auto& run = *static_cast<Run*>(given);
  // Also the two of the threads library, which it lets no mask block, so that none of its
  // handlers runs here either.
  const uint64_t every_signal = ~uint64_t{0};
  syscall(SYS_rt_sigprocmask, SIG_SETMASK, &every_signal, nullptr, sizeof every_signal);
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  int child = -1;
  pid_t started = -1;
  if (sigaction(SIGCHLD, &by_default, nullptr) == 0 && prepare_files(run)) {
    started = clone(become_program, run.child_stack.top(),
                    CLONE_VM | CLONE_VFORK | CLONE_PIDFD | SIGCHLD, &run, &child);
  }
  if (started < 0) {
    run.error = errno;
    run.is_told = true;
    return 0;
  }
  // Otherwise the child has either started the program or told why not.
  const bool is_watched = run.error != 0 || wait_for(child, started, run);
  run.is_told = waitid(P_PIDFD, child, &run.outcome, WEXITED) == 0 && is_watched;
  return 0;
}

// In a thread of its own, whose signals are all blocked: the watcher has them so, and this thread
// gets none while it waits.
void* start_watcher(void* given) {
  auto& run = *static_cast<Run*>(given);
  int watcher = -1;
  if (clone(watch, run.watcher_stack.top(), CLONE_VM | CLONE_VFORK | CLONE_PIDFD, &run, &watcher) <
      0) {
    run.error = errno;
    run.is_told = true;
    return nullptr;
  }
  // Unless a caller that waits for every kind of child has reaped it already.
  siginfo_t ended{};
  waitid(P_PIDFD, watcher, &ended, WEXITED | __WALL);
  close(watcher);
  return nullptr;
}

// Answers 0, or the number of the error.
int watch_in_a_thread(Run& run) {
  if (!run.watcher_stack.top() || !run.child_stack.top()) return errno;
  pthread_attr_t attributes;
  sigset_t all;
  sigfillset(&all);
  pthread_t thread{};
  int error = pthread_attr_init(&attributes);
  if (error == 0) error = pthread_attr_setsigmask_np(&attributes, &all);
  if (error == 0) error = pthread_create(&thread, &attributes, start_watcher, &run);
  pthread_attr_destroy(&attributes);
  if (error != 0) return error;
  // The watcher runs on `run` until the thread ends, even if the caller cancels this one.
  int cancel_state = 0;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state);
  pthread_join(thread, nullptr);
  pthread_setcancelstate(cancel_state, nullptr);
  return 0;
}

std::optional<Failure> failure_in(const Run& run) {
  if (!run.is_told) return Failure{.reason = "ended with an unknown outcome", .is_unknown = true};
  if (run.error != 0) return Failure{std::string("cannot be started: ") + std::strerror(run.error)};
  if (run.ran_out_of_time) return Failure{"ran out of time"};
  if (run.outcome.si_code != CLD_EXITED) {
    return Failure{"was ended by signal " + std::to_string(run.outcome.si_status)};
  }
  const int code = run.outcome.si_status;
  if (code == 0) return std::nullopt;
  return Failure{"failed with exit code " + std::to_string(code), code};
}

}  // namespace

std::optional<Failure> run_to_end(const Command& command) {
  const Descriptor program = aside(command.program);
  const Descriptor working_folder = aside(command.working_folder);
  const Descriptor error_log = aside(command.error_log);
  if (!program || !working_folder || !error_log) {
    return Failure{std::string("cannot be started: ") + std::strerror(errno)};
  }
  const std::string path = proc_path(kProgram);
  Run run{.program = program.number(),
          .working_folder = working_folder.number(),
          .error_log = error_log.number(),
          .path = path.c_str(),
          .argv = const_cast<char* const*>(command.argv),
          .caller_mask = {},
          .time_limit = command.time_limit};
  pthread_sigmask(SIG_SETMASK, nullptr, &run.caller_mask);
  if (const int error = watch_in_a_thread(run)) {
    return Failure{std::string("cannot be started: ") + std::strerror(error)};
  }
  return failure_in(run);
}

}  // namespace qort
