// A registration and its participants as they start out, and a customer as a participant.
#pragma once

#include "frame/registration_record.h"
#include "suite/customer_records.h"

namespace vermalia {

// Blank texts, zeros in the numbers, and no tie to a politically exposed person.
PersonBlock initial_person();

// Likewise, and neither printed nor stamped. Every byte but the selection code's is set.
void initialise(RegistrationRecord& registration, std::string_view institution);

// Sets the names, the address and its number, the birth date as YYYYMMDD, and the first phone that
// the customer has. Without any, the person's phone stays.
void copy_identity(const CustomerRecord& customer, PersonBlock& person);

}  // namespace vermalia
