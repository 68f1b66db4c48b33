/* Vermalia, the money-laundering-prevention module of the QORT suite.
 *
 * Every program takes its arguments by reference, the suite's common area (250542 bytes) first,
 * and runs to its end in the caller's thread. Texts are blank-padded and have no terminator;
 * numbers are display digits unless said otherwise; binary numbers are little-endian. A program
 * gives its outcome in its arguments. Its return value is negative only when the call could not
 * be carried out (see platform.h). One thread at a time may use the library. */
#ifndef VERMALIA_VERMALIA_H
#define VERMALIA_VERMALIA_H

#include <stddef.h>

#include "vermalia/platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The run unit ---------------------------------------------------------------------------- */

/* Starts a run unit on a copy of `platform`, in place of any earlier one. Answers 0 on success. */
VERMALIA_API int vermalia_attach(const vermalia_platform* platform);
/* Drops the run unit, and with it every program's lasting state. */
VERMALIA_API void vermalia_detach(void);

/* Calls a program of the library by name, in any case, after checking its arguments' sizes. */
VERMALIA_API int vermalia_call(const char* name, const vermalia_arg* args, size_t count);
/* Drops one program's lasting state. A table program forgets its open file without closing it. */
VERMALIA_API void vermalia_release(const char* name);

#ifdef __cplusplus
}
#endif

#endif
