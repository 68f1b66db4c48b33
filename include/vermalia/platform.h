/* What Vermalia needs from the suite that hosts it.
 *
 * A host fills one `vermalia_platform` and hands it to `vermalia_attach`. Every function gets the
 * platform's `context` first, and none may be null. All calls come from the caller's thread. */
#ifndef VERMALIA_PLATFORM_H
#define VERMALIA_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VERMALIA_API __attribute__((visibility("default")))

/* An argument, passed by reference. Texts and paths are blank-padded and have no terminator. */
typedef struct {
  void* data;
  size_t size;
} vermalia_arg;

/* Why a call by name was not carried out. A program's own answer is never negative. */
enum {
  VERMALIA_UNKNOWN_PROGRAM = -1,
  VERMALIA_WRONG_ARGUMENT_COUNT = -2,
  VERMALIA_SHORT_ARGUMENT = -3, /* or a null one */
  VERMALIA_NO_RUN_UNIT = -4,    /* none is attached, or it has ended */
  VERMALIA_INTERNAL_ERROR = -5  /* out of memory, for one */
};

/* Local date and time. */
typedef struct {
  uint32_t date; /* YYYYMMDD */
  uint32_t time; /* HHMMSScc, to the hundredth of a second */
} vermalia_moment;

typedef enum {
  VERMALIA_FILE_LINES,   /* text: trailing blanks dropped, CR LF, bytes untranslated */
  VERMALIA_FILE_RECORDS, /* fixed-length records of any bytes, in the order written */
  VERMALIA_FILE_INDEXED  /* fixed-length records under a unique key, their first bytes */
} vermalia_file_kind;

typedef struct {
  vermalia_file_kind kind;
  size_t record_length;
  size_t key_length; /* indexed files only */
} vermalia_file_layout;

typedef enum {
  VERMALIA_OPEN_INPUT,  /* never creates the file */
  VERMALIA_OPEN_OUTPUT, /* creates or empties the file, but never makes its folder */
  VERMALIA_OPEN_UPDATE  /* indexed files only; never creates the file */
} vermalia_open_mode;

typedef enum {
  VERMALIA_FILE_OK = 0,
  VERMALIA_FILE_END = 10,       /* no next record */
  VERMALIA_FILE_DUPLICATE = 22, /* the key is taken */
  VERMALIA_FILE_NO_RECORD = 23, /* no record has the key, or lies at or after it */
  VERMALIA_FILE_FAILED = 30,    /* unreadable, disk full, bad path, or not allowed in this mode */
  VERMALIA_FILE_ABSENT = 35     /* no such file or folder */
} vermalia_file_status;

/* What can be done with an open file. The buffer is one whole record; where a key is needed, it
 * is the first bytes of that record. A read that fails leaves the buffer untouched. */
typedef enum {
  VERMALIA_FILE_READ_NEXT, /* in key order for an indexed file; a short line is blank-padded */
  VERMALIA_FILE_WRITE,     /* the buffer is only read; a line may have any length */
  VERMALIA_FILE_READ,      /* indexed: the record with the key; reading goes on after it */
  VERMALIA_FILE_START,     /* indexed: reading goes on at the first key not below this one */
  VERMALIA_FILE_REWRITE,   /* indexed: replaces the record with the key */
  VERMALIA_FILE_DELETE     /* indexed: deletes the record with the key; the position survives */
} vermalia_file_operation;

typedef struct vermalia_platform {
  void* context;

  /* Programs and services of the suite, the record manager `_BTRV` among them. Names are matched
   * without regard to case. `find_program` answers null for an unknown name; any other answer is
   * kept, and must stay good across `release_program`, which only drops the program's state. */
  void* (*find_program)(void* context, const char* name);
  int (*call_program)(void* context, void* program, const vermalia_arg* args, size_t count);
  void (*release_program)(void* context, void* program);

  /* Local files. An indexed file is a data part at `path` and an index beside it, with the
   * extension "idx"; each is removed under its own name. `close_file` always frees the handle, and
   * reports a write that failed late. `rename_file` stays in one folder and replaces `to`.
   * `create_folder` makes one level, and succeeds when the folder is already there. */
  vermalia_file_status (*open_file)(void* context, vermalia_arg path,
                                    const vermalia_file_layout* layout, vermalia_open_mode mode,
                                    void** file);
  vermalia_file_status (*use_file)(void* context, void* file, vermalia_file_operation operation,
                                   vermalia_arg record);
  vermalia_file_status (*close_file)(void* context, void* file);
  vermalia_file_status (*remove_file)(void* context, vermalia_arg path);
  vermalia_file_status (*rename_file)(void* context, vermalia_arg from, vermalia_arg to);
  vermalia_file_status (*create_folder)(void* context, vermalia_arg path);

  vermalia_moment (*now)(void* context);
  void (*pause)(void* context, unsigned milliseconds);

  /* Starts the mailer with this argument vector and no shell, and waits for it. `argv[0]` is the
   * mailer's path in the suite, and a null pointer ends the vector. Answers 0 when it succeeded. */
  int (*run_mailer)(void* context, const char* const* argv);
  /* The `MAIL-SENDER` setting: the sender address of the notices. */
  const char* (*mail_sender)(void* context);

  /* Ends the whole run, which happens only when the file dictionary fails. Should it return, the
   * run unit refuses every further call. */
  void (*end_run_unit)(void* context, int exit_code);
} vermalia_platform;

#ifdef __cplusplus
}
#endif

#endif
