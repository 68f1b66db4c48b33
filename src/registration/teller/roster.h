// Who is named on a reduced declaration.
#pragma once

#include "registration/forms/reduced_declaration.h"
#include "registration/teller/document_types.h"

namespace vermalia::teller {

// The registration's own three participants.
Result<forms::Roster> roster_of_registration(const TellerCall& call, DocumentTypes& document_types);

// For each role, everyone who has it in one of the account's registrations, once. A copy that
// cannot be read gives whoever came before the failure. The caller's record is left holding the
// last registration that was read.
Result<forms::Roster> roster_of_account(const TellerCall& call, DocumentTypes& document_types);

}  // namespace vermalia::teller
