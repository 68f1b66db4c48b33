/* Sends one notice as the monitors do, to show that an installation can mail. */
#include <qort/host.h>
#include <stdio.h>

/* The list carries no count, so NULL must stay last. The mailer's answer goes back unchanged: 0
   for sent, otherwise `main` points to the log. */
static int send_notice(const vermalia_platform* suite, const char* server, const char* recipient) {
  const char* const sender = suite->mail_sender(suite->context);
  /* clang-format off */
  const char* const command[] = {"\\qort\\cgi-bin\\bmail", "-s", server, "-t", recipient,
                                 "-f", sender, "-h", "-a", "Prueba", "-b", "Aviso de prueba", "-c",
                                 NULL};
  /* clang-format on */
  return suite->run_mailer(suite->context, command);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fputs("Usage: try_mailer ROOT_FOLDER MAIL_SERVER RECIPIENT\n", stderr);
    return 1;
  }

  static char common_area[250542];
  if (qort_open(argv[1], common_area) != 0) return 1;
  /* Only after a successful opening does `qort_platform` give a table rather than null, and
     `qort_close` deletes it, so the sending lies between. */
  const int failed = send_notice(qort_platform(), argv[2], argv[3]);
  if (failed) fprintf(stderr, "Not sent: see %s/logs/errors.log\n", argv[1]);
  qort_close();
  return failed;
}
