// The upkeep of the person register, from which later registrations are completed.
#pragma once

#include "frame/registration_record.h"
#include "suite/logged_table.h"
#include "tables/person_register_record.h"

namespace vermalia::transfer {

// Every change is logged, and every failure reported.
class PersonRegister {
 public:
  PersonRegister(const Context& context, IntegrationLog& log);

  // Writes the three participants in the order of their roles, each in place of all that was known
  // under that document. A blank document is a key like any other.
  Result<> note_participants(const RegistrationRecord& registration);

 private:
  void restart_table();
  Result<> note(const RegistrationRecord& registration, Role role);

  Context context_;
  LoggedTable<PersonRegisterRecord> table_;
  bool is_restarted_ = false;
};

}  // namespace vermalia::transfer
