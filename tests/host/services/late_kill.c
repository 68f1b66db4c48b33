/* Preloaded into the watcher, it holds the watcher up between the end of its wait and its kill of
 * a process group, as a busy machine may, until the group's leader, the watcher's child, has ended
 * by itself. */
#define _GNU_SOURCE
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

int kill(pid_t pid, int signal) {
  if (pid < -1) {
    siginfo_t ended;
    waitid(P_PID, (id_t)-pid, &ended, WEXITED | WNOWAIT);
  }
  return (int)syscall(SYS_kill, pid, signal);
}
