// The processes and reports as C functions.
#include "entry/boundary.h"
#include "vermalia/vermalia.h"

using vermalia::enter;

int OVRMR01(void* common_area, void* caller_name, void* tag, void* path, void* record_length,
            void* page_size, void* result) {
  return enter("OVRMR01", {common_area, caller_name, tag, path, record_length, page_size, result});
}

// Registration of cash transactions.

// Transfer of registrations.

int OVRMR03R(void* common_area, void* operation) {
  return enter("OVRMR03R", {common_area, operation});
}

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
  return enter("OVRMR14", {common_area, first_day, last_day, mode, unused});
}

// Customer risk scoring.

// Report files for the authority.

// Cash-operations register and capture-system files.
