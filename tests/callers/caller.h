/* What a caller in C does before it ends, leaving the close to whatever it has arranged. */
#ifndef CALLER_H
#define CALLER_H

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the installation at `root`, sends a notice through the host's mailer and exempts a person
 * through a table program of the library. Answers 0 when all of it was done; otherwise says on
 * standard error what was not. */
int open_and_work(const char* root);

#ifdef __cplusplus
}
#endif

#endif
