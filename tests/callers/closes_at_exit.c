/* Usage: closes_at_exit ROOT_FOLDER before|after
 * Has `qort_close` run at exit, registered with atexit before or after `qort_open`. */
#include <qort/host.h>
#include <stdlib.h>
#include <string.h>

#include "caller.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int is_before = strcmp(argv[2], "before") == 0;
  if (is_before) atexit(qort_close);
  const int failed = open_and_work(argv[1], "00010145678912");
  if (!is_before) atexit(qort_close);
  return failed;
}
