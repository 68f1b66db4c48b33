/*
 * Opens the host, sends a mail and calls one table program, stopping at the first step that fails.
 * Every entry is reached through the `host` table, so the same steps serve a linked and a loaded
 * library. The open comes first, and the common area given to it is passed again as the first
 * argument of the call.
 */
#include "caller.h"

#include <stdio.h>
#include <string.h>

/* Static storage keeps the area alive after `work_through` has returned, up to a close that comes
   later. */
static char common_area[250542];

static int send_notice(const host_entries* host) {
  const vermalia_platform* const suite = host->platform();
  /* clang-format off */
  const char* const command[] = {"\\qort\\cgi-bin\\bmail", "-s", "mail", "-t", "oc@coop.test",
                                 "-f", suite->mail_sender(suite->context), "-h", "-a", "Aviso",
                                 "-b", "Un aviso", "-c", NULL};
  /* clang-format on */
  return suite->run_mailer(suite->context, command);
}

static int exempt(const host_entries* host, const char* person) {
  char insert[] = "00002", record[125], status[] = "       ", key[] = "0000", mode[] = "000";
  /* The record is padded with blanks and has no terminator; `person` may take up at most its 125
     bytes. */
  memset(record, ' ', sizeof record);
  memcpy(record, person, strlen(person));
  const vermalia_arg args[] = {{common_area, sizeof common_area},
                               {insert, 5},
                               {record, sizeof record},
                               {status, 7},
                               {key, 4},
                               {mode, 3}};
  /* Both answers must be good. The status starts as blanks, so one that the program leaves
     untouched counts as a failure, and its terminator lies outside the 7 bytes passed, which lets
     `strcmp` read it. */
  return host->call("OVRMA03", args, 6) != 0 || strcmp(status, "0000000") != 0;
}

int work_through(const host_entries* host, const char* root, const char* person) {
  if (host->open(root, common_area) != 0) return 1;
  if (send_notice(host) != 0) {
    fputs("the notice was not sent\n", stderr);
    return 1;
  }
  if (exempt(host, person) != 0) {
    fprintf(stderr, "the person %s was not exempted\n", person);
    return 1;
  }
  return 0;
}
