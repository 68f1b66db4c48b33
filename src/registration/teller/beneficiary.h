// What the customers module knows of the beneficiary.
#pragma once

#include "registration/teller/teller_call.h"
#include "suite/customer_catalogues.h"
#include "suite/customer_records.h"
#include "suite/lookup.h"

namespace vermalia::teller {

// An entry that the catalogues do not give is all blanks.
struct KnownCustomer {
  CustomerRecord record;
  EconomicActivityRecord activity;
  CountryRecord country;
};

// By the typed document.
Found<KnownCustomer> find_beneficiary(const TellerCall& call);

// Replaces the beneficiary's identity with the customer's. The locality is taken only when the
// catalogue has it. The two registrations write the nationality differently, so it is given.
void complete_beneficiary(const TellerCall& call, const KnownCustomer& customer,
                          std::string_view nationality);

}  // namespace vermalia::teller
