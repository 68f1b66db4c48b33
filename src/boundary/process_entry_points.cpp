// The processes and reports as C functions.
#include "boundary/attached_run_unit.h"
#include "vermalia/vermalia.h"

using vermalia::enter;

// The functions here hand over bare pointers without lengths, and enter pairs each one with the
// assumed size at the same position. The order in the braces is therefore part of the contract:
// result is seventh here and gets assumed_sizes[6]. As all are void pointers, two swapped ones
// would still compile.
int OVRMR01(void* common_area, void* caller_name, void* tag, void* path, void* record_length,
            void* page_size, void* result) {
  return enter("OVRMR01", {common_area, caller_name, tag, path, record_length, page_size, result});
}

// Registration of cash transactions.

int OVRMR02(void* common_area, void* movement, void* operation_type, void* currency,
            void* registration, void* document_type, void* document_number, void* first_surname,
            void* second_surname, void* given_names, void* address, void* account, void* result,
            void* mode, void* threshold_group) {
  // Fifteen pointers go through, with account at index 11 and result at index 12. A parameter
  // added in the middle would shift the size of each one after it.
  return enter("OVRMR02", {common_area, movement, operation_type, currency, registration,
                           document_type, document_number, first_surname, second_surname,
                           given_names, address, account, result, mode, threshold_group});
}

// Same parameters in the same order as OVRMR02, so only the name passed on selects the other
// program. The name is a plain string looked up at run time: a misspelled one compiles and returns
// VERMALIA_UNKNOWN_PROGRAM.
int OVRMR02A(void* common_area, void* movement, void* operation_type, void* currency,
             void* registration, void* document_type, void* document_number, void* first_surname,
             void* second_surname, void* given_names, void* address, void* account, void* result,
             void* mode, void* threshold_group) {
  return enter("OVRMR02A", {common_area, movement, operation_type, currency, registration,
                            document_type, document_number, first_surname, second_surname,
                            given_names, address, account, result, mode, threshold_group});
}

// Takes no personal data, so account follows registration directly, at index 5 instead of 11, and
// result ends the list without a mode or threshold group.
int OVRMR05(void* common_area, void* movement, void* operation_type, void* currency,
            void* registration, void* account, void* result) {
  return enter("OVRMR05",
               {common_area, movement, operation_type, currency, registration, account, result});
}

int OVRMR15(void* common_area, void* registration, void* selector) {
  return enter("OVRMR15", {common_area, registration, selector});
}

// Transfer of registrations.

int OVRMR03R(void* common_area, void* operation) {
  return enter("OVRMR03R", {common_area, operation});
}

// Differs from OVRMR03R only in the name that enter looks up.
int OVRMR03RA(void* common_area, void* operation) {
  return enter("OVRMR03RA", {common_area, operation});
}

// Loan-movement monitoring.

int OVRMR07(void* common_area, void* period_start, void* period_end, void* run_mode,
            void* movement_key) {
  return enter("OVRMR07", {common_area, period_start, period_end, run_mode, movement_key});
}

// Periodic scan.

int OVRMR14(void* common_area, void* first_day, void* last_day, void* mode, void* unused) {
  // The unused pointer is still passed on, which keeps the argument count at five.
  return enter("OVRMR14", {common_area, first_day, last_day, mode, unused});
}

// Customer risk scoring.

int OVRMR08(void* common_area) { return enter("OVRMR08", {common_area}); }
int OVRMR08A(void* common_area) { return enter("OVRMR08A", {common_area}); }
// Unlike the two scorings above, which get the common area alone, this one also gets a customer.
int OVRMR08AI(void* common_area, void* customer) {
  return enter("OVRMR08AI", {common_area, customer});
}

// Report files for the authority.

int OVRMR06(void* common_area, void* parameters, void* from, void* to, void* period,
            void* work_file_name, void* final_file_name) {
  return enter("OVRMR06",
               {common_area, parameters, from, to, period, work_file_name, final_file_name});
}

// The first five parameters of OVRMR06, without its two file names.
int OVRMR11(void* common_area, void* parameters, void* from, void* to, void* period) {
  return enter("OVRMR11", {common_area, parameters, from, to, period});
}

// The three unused pointers are forwarded too, so the program gets six arguments, as OVRMR10 and
// OVRMR12 do.
int OVRMR09(void* common_area, void* parameters, void* alert_header, void* unused_1, void* unused_2,
            void* unused_3) {
  return enter("OVRMR09", {common_area, parameters, alert_header, unused_1, unused_2, unused_3});
}

// The unused pointers hold their places: without them, period would move from index 5 to index 3
// and be paired with another size.
int OVRMR10(void* common_area, void* parameters, void* case_record, void* unused_1, void* unused_2,
            void* period) {
  return enter("OVRMR10", {common_area, parameters, case_record, unused_1, unused_2, period});
}

int OVRMR12(void* common_area, void* parameters, void* case_record, void* unused_1, void* unused_2,
            void* period) {
  return enter("OVRMR12", {common_area, parameters, case_record, unused_1, unused_2, period});
}

// Cash-operations register and capture-system files.

int OVRMT02A(void* common_area, void* first_day, void* last_day) {
  return enter("OVRMT02A", {common_area, first_day, last_day});
}

// Same list as OVRMT02A, under its own name.
int OVRMT02(void* common_area, void* first_day, void* last_day) {
  return enter("OVRMT02", {common_area, first_day, last_day});
}

int OVRMT28A(void* common_area, void* first_day, void* last_day, void* operations_name,
             void* participants_name) {
  return enter("OVRMT28A", {common_area, first_day, last_day, operations_name, participants_name});
}

// Takes the two days and two names in the same order as OVRMT28A, so a change to one signature
// does not reach the other by itself.
int OVRMT51A(void* common_area, void* first_day, void* last_day, void* operations_name,
             void* participants_name) {
  return enter("OVRMT51A", {common_area, first_day, last_day, operations_name, participants_name});
}
