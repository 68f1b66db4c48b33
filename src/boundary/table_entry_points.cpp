// The table programs as C functions.
#include "boundary/attached_run_unit.h"
#include "vermalia/vermalia.h"

using vermalia::enter;

// Each macro defines one whole C function, which is why its uses below need no semicolon. #NAME
// turns the function's own name into the string that enter looks up, so the two cannot drift
// apart. The number in the macro name counts the key buffers, which sit between record and status.
// With none, six pointers are passed and status is at index 3.
#define TABLE_WITH_0_KEY_BUFFERS(NAME)                                                       \
  int NAME(void* common_area, void* operation, void* record, void* status, void* key_number, \
           void* open_mode) {                                                                \
    return enter(#NAME, {common_area, operation, record, status, key_number, open_mode});    \
  }
// One key buffer makes seven pointers and moves status to index 4. The number of keys must agree
// with the program's assumed sizes, because enter pairs them by position and would otherwise give
// status the size of a key or the reverse.
#define TABLE_WITH_1_KEY_BUFFERS(NAME)                                                           \
  int NAME(void* common_area, void* operation, void* record, void* key_1, void* status,          \
           void* key_number, void* open_mode) {                                                  \
    return enter(#NAME, {common_area, operation, record, key_1, status, key_number, open_mode}); \
  }
// Eight pointers, with status at index 5. The trailing three, status, key_number and open_mode,
// keep their order in each variant.
#define TABLE_WITH_2_KEY_BUFFERS(NAME)                                                           \
  int NAME(void* common_area, void* operation, void* record, void* key_1, void* key_2,           \
           void* status, void* key_number, void* open_mode) {                                    \
    return enter(#NAME,                                                                          \
                 {common_area, operation, record, key_1, key_2, status, key_number, open_mode}); \
  }
// Nine pointers, with status at index 6. The backslash must be the last character of its line, or
// the macro ends there and the rest is read as ordinary code.
#define TABLE_WITH_3_KEY_BUFFERS(NAME)                                                            \
  int NAME(void* common_area, void* operation, void* record, void* key_1, void* key_2,            \
           void* key_3, void* status, void* key_number, void* open_mode) {                        \
    return enter(#NAME, {common_area, operation, record, key_1, key_2, key_3, status, key_number, \
                         open_mode});                                                             \
  }
// Twelve pointers: three in front, six keys at indexes 3 to 8, then status at 9, key_number at 10
// and open_mode at 11.
#define TABLE_WITH_6_KEY_BUFFERS(NAME)                                                             \
  int NAME(void* common_area, void* operation, void* record, void* key_1, void* key_2,             \
           void* key_3, void* key_4, void* key_5, void* key_6, void* status, void* key_number,     \
           void* open_mode) {                                                                      \
    return enter(#NAME, {common_area, operation, record, key_1, key_2, key_3, key_4, key_5, key_6, \
                         status, key_number, open_mode});                                          \
  }

// The macro chosen for a table fixes the signature of its C function. It has to match the
// declaration that C callers compile against, since C linkage carries no parameter types and a
// caller with another count would still link.
TABLE_WITH_6_KEY_BUFFERS(OVRMA01)
TABLE_WITH_6_KEY_BUFFERS(OVRMA01A)
TABLE_WITH_0_KEY_BUFFERS(OVRMA02)
TABLE_WITH_0_KEY_BUFFERS(OVRMA03)
TABLE_WITH_0_KEY_BUFFERS(OVRMA05)
TABLE_WITH_2_KEY_BUFFERS(OVRMA06)
TABLE_WITH_1_KEY_BUFFERS(OVRMA07)
TABLE_WITH_1_KEY_BUFFERS(OVRMA08)
TABLE_WITH_1_KEY_BUFFERS(OVRMA09)
TABLE_WITH_1_KEY_BUFFERS(OVRMA10)
TABLE_WITH_0_KEY_BUFFERS(OVRMA11)
TABLE_WITH_1_KEY_BUFFERS(OVRMA12)
TABLE_WITH_1_KEY_BUFFERS(OVRMA13)
TABLE_WITH_1_KEY_BUFFERS(OVRMA14)
TABLE_WITH_1_KEY_BUFFERS(OVRMA15)
TABLE_WITH_0_KEY_BUFFERS(OVRMA16)
TABLE_WITH_0_KEY_BUFFERS(OVRMA17)
TABLE_WITH_0_KEY_BUFFERS(OVRMA18)
TABLE_WITH_0_KEY_BUFFERS(OVRMA19)
TABLE_WITH_3_KEY_BUFFERS(OVRMA20)
TABLE_WITH_0_KEY_BUFFERS(OVRMA21)
TABLE_WITH_0_KEY_BUFFERS(OVRMA22)
TABLE_WITH_0_KEY_BUFFERS(OVRMA23)
TABLE_WITH_0_KEY_BUFFERS(OVRMA24)
TABLE_WITH_0_KEY_BUFFERS(OVRMA25)
TABLE_WITH_0_KEY_BUFFERS(OVRMA26)
TABLE_WITH_0_KEY_BUFFERS(OVRMA27)
TABLE_WITH_0_KEY_BUFFERS(OVRMA28)
TABLE_WITH_0_KEY_BUFFERS(OVRMA29)
TABLE_WITH_1_KEY_BUFFERS(OVRMA30)
TABLE_WITH_0_KEY_BUFFERS(OVRMA31)
TABLE_WITH_0_KEY_BUFFERS(OVRMA32)
TABLE_WITH_2_KEY_BUFFERS(OVRMA33)
TABLE_WITH_2_KEY_BUFFERS(OVRMA34)
TABLE_WITH_1_KEY_BUFFERS(OVRMA35)
TABLE_WITH_0_KEY_BUFFERS(OVRMA36)
TABLE_WITH_0_KEY_BUFFERS(OVRMA38)
TABLE_WITH_0_KEY_BUFFERS(OVRMA39)
TABLE_WITH_2_KEY_BUFFERS(OVRMA40)
TABLE_WITH_0_KEY_BUFFERS(OVRMA41)
TABLE_WITH_0_KEY_BUFFERS(OVRMA42)
TABLE_WITH_0_KEY_BUFFERS(OVRMA43)
TABLE_WITH_0_KEY_BUFFERS(OVRMA44)
TABLE_WITH_0_KEY_BUFFERS(OVRMA45)
TABLE_WITH_3_KEY_BUFFERS(OVRMA46)
TABLE_WITH_0_KEY_BUFFERS(OVRMA47)
TABLE_WITH_0_KEY_BUFFERS(OVRMA48)
TABLE_WITH_0_KEY_BUFFERS(OVRMA49)
TABLE_WITH_0_KEY_BUFFERS(OVRMA50)
TABLE_WITH_1_KEY_BUFFERS(OVRMA51)
TABLE_WITH_0_KEY_BUFFERS(OVRMA52)
TABLE_WITH_0_KEY_BUFFERS(OVRMA53)
TABLE_WITH_3_KEY_BUFFERS(OVRMA54)
TABLE_WITH_0_KEY_BUFFERS(OVRMA56)
TABLE_WITH_1_KEY_BUFFERS(OVRMA59)
TABLE_WITH_1_KEY_BUFFERS(OVRMA60)
TABLE_WITH_1_KEY_BUFFERS(OVRMA61)
TABLE_WITH_1_KEY_BUFFERS(OVRMA62)
TABLE_WITH_0_KEY_BUFFERS(OVRMA63)
TABLE_WITH_0_KEY_BUFFERS(OVRMA64)
TABLE_WITH_1_KEY_BUFFERS(OVRMA65)
TABLE_WITH_0_KEY_BUFFERS(OVRMA66)
