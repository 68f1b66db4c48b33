/* What a caller in C does before it ends, leaving the close to whatever it has arranged. */
#ifndef CALLER_H
#define CALLER_H

#include <qort/host.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The entries of qort/host.h, as the caller reaches them: linked, or found by name in a library
 * that it has loaded. */
typedef struct {
  int (*open)(const char* root, void* common_area);
  int (*call)(const char* name, const vermalia_arg* args, size_t count);
  const vermalia_platform* (*platform)(void);
  void (*close)(void);
} host_entries;

/* Opens the installation at `root` through `host`, sends a notice through the host's mailer and
 * exempts the person `person` (14 digits) through a table program of the library. Answers 0 when
 * all of it was done; otherwise says on standard error what was not. */
int work_through(const host_entries* host, const char* root, const char* person);

/* The same through the host that the caller is linked with. */
static inline int open_and_work(const char* root, const char* person) {
  const host_entries linked = {qort_open, qort_call, qort_platform, qort_close};
  return work_through(&linked, root, person);
}

#ifdef __cplusplus
}
#endif

#endif
