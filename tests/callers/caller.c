#include "caller.h"

#include <qort/host.h>
#include <stdio.h>
#include <string.h>
#include <vermalia/vermalia.h>

static char common_area[250542];

static int send_notice(void) {
  const vermalia_platform* const suite = qort_platform();
  /* clang-format off */
  const char* const command[] = {"\\qort\\cgi-bin\\bmail", "-s", "mail", "-t", "oc@coop.test",
                                 "-f", suite->mail_sender(suite->context), "-h", "-a", "Aviso",
                                 "-b", "Un aviso", "-c", NULL};
  /* clang-format on */
  return suite->run_mailer(suite->context, command);
}

static int exempt_a_person(void) {
  char insert[] = "00002", person[125], status[] = "       ", key[] = "0000", mode[] = "000";
  memset(person, ' ', sizeof person);
  memcpy(person, "00010145678912", 14);
  OVRMA03(common_area, insert, person, status, key, mode);
  return strcmp(status, "0000000");
}

int open_and_work(const char* root) {
  if (qort_open(root, common_area) != 0) return 1;
  if (send_notice() != 0) {
    fputs("the notice was not sent\n", stderr);
    return 1;
  }
  if (exempt_a_person() != 0) {
    fputs("the person was not exempted\n", stderr);
    return 1;
  }
  return 0;
}
