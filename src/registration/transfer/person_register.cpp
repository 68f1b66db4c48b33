#include "registration/transfer/person_register.h"

#include <utility>

#include "registration/transfer/failures.h"
#include "tables/catalog_tables.h"

namespace vermalia::transfer {

PersonRegister::PersonRegister(const Context& context, IntegrationLog& log)
    : context_(context), table_(context, kPersonRegister, log) {}

Result<> PersonRegister::note_participants(const RegistrationRecord& registration) {
  if (!std::exchange(is_restarted_, true)) restart_table();
  for (const Role role : kRoles) {
    if (const Result<> noted = note(registration, role); !noted) return noted;
  }
  return {};
}

// The person completion leaves the file open read-only. And the table program tries only once to
// create a missing file: unless it is released, one failed attempt would stop every later transfer.
void PersonRegister::restart_table() {
  table_.close();
  table_.release();
}

Result<> PersonRegister::note(const RegistrationRecord& registration, Role role) {
  PersonRegisterRecord entry;
  entry.set(PersonRegisterRecord::institution_code,
            registration[RegistrationRecord::institution_code]);
  entry.set(PersonRegisterRecord::document, registration.document(role));
  for (bool is_first_try = true;; is_first_try = false) {
    const Reply known = table_.get_equal(entry);
    if (known.failed()) return reported(context_, Operation::get_equal, known.error());

    entry.set_person(registration.person(role));
    entry.set(PersonRegisterRecord::stamp, day_stamp(context_));
    const Reply stored = table_.store(entry, known);
    // Another station may have inserted the person since the read; the next read finds that record.
    if (stored.duplicate() && is_first_try) continue;
    return required(context_, known ? Operation::update : Operation::insert, stored);
  }
}

}  // namespace vermalia::transfer
