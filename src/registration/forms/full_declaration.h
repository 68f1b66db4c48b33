// The declaration that `OVRMR02` prints: the funds, the three participants and the register
// section, in 87 lines of the wide page.
#pragma once

#include "registration/forms/form.h"

namespace vermalia::forms {

struct DeclaredParticipant {
  Participant identity;
  std::string person_type;
  std::string location;
};

// The registration's codes in words.
struct Descriptions {
  std::string funds_type;
  std::string funds_origin;
  std::string origin_country;
  std::string destination_country;
  ByRole<DeclaredParticipant> participants;
};

Form full_declaration(const RegistrationRecord& registration, const Descriptions& descriptions,
                      const Particulars& particulars);

}  // namespace vermalia::forms
