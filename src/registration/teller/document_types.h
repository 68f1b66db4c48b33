// The types of identity document in words, through the savings module's scratch table.
#pragma once

#include "registration/teller/teller_call.h"
#include "suite/lookup.h"
#include "suite/savings_records.h"

namespace vermalia::teller {

class DocumentTypes {
 public:
  // Fills the scratch table from the customer types. A type that could not be read or written only
  // lacks its words. The rows stay until the table is closed with `kDeleteOnClose`.
  explicit DocumentTypes(const CashOperation& operation);

  Result<forms::Participant> participant(const RegistrationRecord& registration, Role role);

 private:
  std::string_view institution_;
  Lookup<DocumentTypeRecord> scratch_;
};

}  // namespace vermalia::teller
