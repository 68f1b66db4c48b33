// Storing a registration in the station's copy, where it waits for the transfer.
#pragma once

#include "frame/registration_record.h"
#include "frame/table.h"

namespace vermalia::teller {

Table<RegistrationRecord> station_copy(const Context& context,
                                       OpenMode mode = OpenMode::accelerated);

// A registration without a date would be in no report. This gives it the working date, and the
// time of day unless it has one. The caller's record gets the same, so that it keeps the same key.
void date_if_undated(const Context& context, RegistrationRecord& to_store,
                     RegistrationRecord& callers);

// Stores a registration whose form has been printed. Where one with its key is stored already,
// that one is marked as printed today and takes this one's stamps, but none of its other fields.
// No failure goes unreported.
void store_printed(const Context& context, RegistrationRecord registration);

}  // namespace vermalia::teller
