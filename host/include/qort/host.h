/* A small stand-in for the QORT suite, so that Vermalia runs on any Linux machine.
 * One user is signed on per process; several processes may share a root folder. Once loaded, the
 * host stays loaded: a dlclose leaves it in the process, where SQLite still calls it.
 * A thread may be cancelled while it is in any of these calls, or while the host runs the mailer
 * or waits for a program: the cancellation acts at the thread's next cancellation point once the
 * call has answered. A thread that may be cancelled calls the programs through `qort_call`. */
#ifndef QORT_HOST_H
#define QORT_HOST_H

#include <stddef.h>

#include "vermalia/platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the installation under `root`, making it if need be, attaches the library to it and signs
 * a default user on in `common_area` (250542 bytes). Answers 0 on success; otherwise a line on
 * standard error says what is wrong. An installation that is already open is closed first. */
VERMALIA_API int qort_open(const char* root, void* common_area);

/* Calls a program of the library or of the host by its name, in any letter case. An unknown name,
 * a wrong argument count or a too short argument gets a negative answer and a line in the error
 * log. */
VERMALIA_API int qort_call(const char* name, const vermalia_arg* args, size_t count);

/* The open installation's platform, for a caller that needs its local files or its clock; null when
 * none is open. Like `qort_call`, it finds the library's programs as well as the host's. */
VERMALIA_API const vermalia_platform* qort_platform(void);

/* Rolls back an open transaction, flushes the logs and releases everything. It may also be called
 * from an exit handler, registered before or after `qort_open`, or from a static destructor. No
 * other thread may be inside the host while it runs, in any of these calls or in a function of the
 * platform that `qort_platform` gave: it releases what they use. The same holds while `qort_open`
 * runs, which closes an open installation first. */
VERMALIA_API void qort_close(void);

#ifdef __cplusplus
}
#endif

#endif
