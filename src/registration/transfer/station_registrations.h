// The user's station copy, as a transfer empties it.
#pragma once

#include "frame/registration_record.h"
#include "frame/table.h"
#include "suite/lookup.h"

namespace vermalia::transfer {

// While this exists, `OVRMA01A` works on the station copy, whatever the common area's command was
// and whichever file it had open: a transfer must never empty the registration file itself.
// Every failure is reported.
class StationRegistrations {
 public:
  explicit StationRegistrations(const Context& context);
  StationRegistrations(const StationRegistrations&) = delete;
  StationRegistrations& operator=(const StationRegistrations&) = delete;
  ~StationRegistrations();

  // In key order; nothing after the last.
  Found<RegistrationRecord> first();
  Found<RegistrationRecord> next();
  Result<> erase_last_read();

  // Erases those for which the account's own copy stood in. A registration of another module, or
  // of another account, waits for its own transfer.
  Result<> discard_those_of(std::string_view account_key);

  // Both close the file.
  void keep();
  void remove_if_empty();

 private:
  Found<RegistrationRecord> outcome(Operation operation, const Reply& reply) const;

  Context context_;
  SavedField command_;
  bool was_redirected_;
  Table<RegistrationRecord> table_;
  RegistrationRecord last_read_;
};

}  // namespace vermalia::transfer
