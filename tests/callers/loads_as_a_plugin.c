/* Usage: loads_as_a_plugin ROOT_FOLDER LIBRARY
 * Loads the host from LIBRARY with dlopen, works through it, closes it and unloads it with dlclose,
 * twice, as a program that loads plugins may. Then it writes an SQLite database of its own, with
 * the SQLite that the host shares. Ends with 0 when every step answered so. */
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "caller.h"

/* Answers 0 once `entry` holds the function that the library exports under `name`. */
static int find(void* library, const char* name, void* entry) {
  void* const found = dlsym(library, name);
  if (!found) {
    fprintf(stderr, "%s is not found: %s\n", name, dlerror());
    return 1;
  }
  memcpy(entry, &found, sizeof found);
  return 0;
}

static int load_work_and_unload(const char* library_file, const char* root, const char* person) {
  void* const library = dlopen(library_file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "cannot load the host: %s\n", dlerror());
    return 1;
  }
  host_entries host;
  if (find(library, "qort_open", &host.open) != 0 || find(library, "qort_call", &host.call) != 0 ||
      find(library, "qort_platform", &host.platform) != 0 ||
      find(library, "qort_close", &host.close) != 0) {
    return 1;
  }
  const int failed = work_through(&host, root, person);
  host.close();
  if (dlclose(library) != 0) {
    fprintf(stderr, "cannot unload the host: %s\n", dlerror());
    return 1;
  }
  return failed;
}

static int write_own_database(const char* root) {
  char file[4096];
  snprintf(file, sizeof file, "%s/own.db", root);
  sqlite3* database = NULL;
  int result = sqlite3_open_v2(file, &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, NULL);
  if (result == SQLITE_OK) {
    result =
        sqlite3_exec(database, "CREATE TABLE t (x); INSERT INTO t VALUES (1);", NULL, NULL, NULL);
  }
  if (result != SQLITE_OK) fprintf(stderr, "own.db: %s\n", sqlite3_errstr(result));
  return sqlite3_close(database) != SQLITE_OK || result != SQLITE_OK;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  /* A caller that hangs is ended, so that its test fails rather than waits. */
  alarm(60);
  const char* const people[] = {"00010145678912", "00010145678913"};
  for (int load = 0; load < 2; ++load) {
    if (load_work_and_unload(argv[2], argv[1], people[load]) != 0) return 1;
  }
  return write_own_database(argv[1]);
}
