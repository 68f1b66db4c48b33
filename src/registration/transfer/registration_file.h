// The registration file, as a transfer writes it.
#pragma once

#include "frame/registration_record.h"
#include "suite/logged_table.h"

namespace vermalia::transfer {

// Marks the registration as stored by this user, at this moment, for this transaction.
void stamp(const Context& context, std::string_view transaction_number,
           RegistrationRecord& registration);

bool is_printed_accumulation(const RegistrationRecord& registration);

// Every change is logged, and every failure reported.
class RegistrationFile {
 public:
  RegistrationFile(const Context& context, IntegrationLog& log);

  // Leaves `registration` as it was stored: its texts cleaned, and its time moved on by hundredths
  // of a second if its key was taken. Like keys never mean the same transaction.
  Result<> store(RegistrationRecord& registration);

  // Marks the unprinted accumulations of `model`'s three persons as printed on its date.
  Result<> mark_accumulations_printed(const RegistrationRecord& model);

  void close() { table_.close(); }

 private:
  Result<> mark_printed(RegistrationRecord& accumulation, const RegistrationRecord& model);

  Context context_;
  LoggedTable<RegistrationRecord> table_;
};

}  // namespace vermalia::transfer
