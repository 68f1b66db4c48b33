// The declaration that `OVRMR02A` prints: the people of each role, however many, and the register
// section. With one person in each role it has 56 lines of the wide page.
#pragma once

#include "registration/forms/form.h"

namespace vermalia::forms {

using Roster = ByRole<std::vector<Participant>>;

Form reduced_declaration(const RegistrationRecord& registration, const Roster& roster,
                         const Particulars& particulars);

}  // namespace vermalia::forms
