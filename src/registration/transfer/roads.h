// The two ways by which registrations reach the registration file.
//
// There is no transaction. A registration leaves its source right after it is stored and never
// before, so a road that fails can be taken again: it loses nothing, and stores twice only what it
// could not take out of its source.
#pragma once

#include "registration/transfer/person_register.h"
#include "registration/transfer/registration_file.h"
#include "registration/transfer/station_registrations.h"
#include "registration/transfer/transfer_kind.h"
#include "suite/savings_records.h"

namespace vermalia::transfer {

// What one call of a transfer works with.
struct Transfer {
  Context context;
  const TransferKind& kind;
  const CallerOperationRecord& operation;
  StationRegistrations& station;
  RegistrationFile& file;
  PersonRegister& persons;
};

// Each begins with the station copy's first registration just read, and stops at the first failure.

// Moves every registration of the station copy.
Result<> take_station_road(const Transfer& transfer, const RegistrationRecord& first);

// Moves those of the account's copy instead, and then discards the account's from the station copy.
// When the account's copy holds nothing, the station's are the only ones, and it is they that move.
Result<> take_savings_road(const Transfer& transfer, const RegistrationRecord& first,
                           const SavingsAccountRecord& account);

}  // namespace vermalia::transfer
