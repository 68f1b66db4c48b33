/* Usage: closes_at_exit ROOT_FOLDER before|after|again
 * Has `qort_close` run at exit, registered with atexit before or after `qort_open`. Or, again, has
 * an exit handler registered before `qort_open` open the installation anew, work and close it:
 * what the first open left for later opens is then reached once everything that it made at the
 * first use is gone. */
#include <qort/host.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "caller.h"

static const char* root;

static void work_again(void) {
  const int failed = open_and_work(root, "00010145678913");
  qort_close();
  if (failed) _exit(1);
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  root = argv[1];
  const int is_before = strcmp(argv[2], "before") == 0;
  const int is_again = strcmp(argv[2], "again") == 0;
  if (is_before) atexit(qort_close);
  if (is_again) atexit(work_again);
  const int failed = open_and_work(root, "00010145678912");
  if (!is_before) atexit(qort_close);
  return failed;
}
