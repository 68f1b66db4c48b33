// Registrations of cash transactions, as a teller has filled them in.
#pragma once

#include <vector>

#include "frame/context.h"
#include "frame/registration_record.h"
#include "suite/customer_records.h"
#include "suite/savings_records.h"
#include "support/builders/basics.h"

namespace vermalia::builders {

// Puts the customer into one role, under the identity card and with a complete person block.
void cast(RegistrationRecord& registration, Role role, const CustomerRecord& customer);

struct Participants {
  CustomerRecord performer;
  CustomerRecord orderer = performer;
  CustomerRecord beneficiary = orderer;
};

// An individual registration, not yet printed or stamped, of a deposit in local currency at 10:00
// into the beneficiary's first account, at the beneficiary's office.
RegistrationRecord registration(const Participants& participants, Date day, Money amount,
                                int transaction = 1);
// The same as it lies in the registration file: printed, and stamped by user and station 1.
RegistrationRecord printed(RegistrationRecord registration);

// Sets the account's registrations aside for the signed-on user, as the suite does.
void write_account_copy(const Context& context, const SavingsAccountRecord& account,
                        const std::vector<RegistrationRecord>& registrations);

}  // namespace vermalia::builders
