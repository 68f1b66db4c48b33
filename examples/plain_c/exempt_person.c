/* Exempts a person from the registration of cash transactions, and prints the table's answer:
 * "0000000" the first time, and "0000005" once the person is there. */
#include <qort/host.h>
#include <stdio.h>
#include <string.h>
#include <vermalia/vermalia.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("Usage: exempt_person ROOT_FOLDER\n", stderr);
    return 1;
  }

  static char common_area[250542];
  if (qort_open(argv[1], common_area) != 0) return 1;

  char insert[] = "00002", person[125], status[] = "       ", key[] = "0000", mode[] = "000";
  memset(person, ' ', sizeof person);
  memcpy(person, "00010145678912", 14); /* institution 0001, document type 01, its number */
  OVRMA03(common_area, insert, person, status, key, mode);
  puts(status);

  qort_close();
  return 0;
}
