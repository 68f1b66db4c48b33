// Money paid into a joint account benefits each co-holder, so each gets a registration too.
#pragma once

#include <optional>
#include <vector>

#include "frame/core_records.h"
#include "frame/registration_record.h"
#include "suite/customers.h"
#include "suite/lookup.h"
#include "suite/savings_records.h"

namespace vermalia::transfer {

// Every failure is reported.
class CoHolders {
 public:
  explicit CoHolders(const Context& context);

  // The documents of the account's co-holders in their order, without the holder's own.
  Result<std::vector<IdentityDocument>> of(const SavingsAccountRecord& account) const;

  // The same registration with this co-holder as its beneficiary. Nothing for someone who is not a
  // customer, or whose record cannot be read. Moves the station copy's position.
  std::optional<RegistrationRecord> as_beneficiary(const IdentityDocument& co_holder,
                                                   RegistrationRecord registration);

 private:
  std::optional<Ovrma15Record> occupation_of(const CustomerRecord& customer);
  std::optional<CountryRecord> country_of(const CustomerRecord& customer);

  Context context_;
  Customers customers_;
  Lookup<RegistrationRecord> station_by_performer_;
  CachedLookup<Ovrma15Record> occupations_;
  CachedLookup<CountryRecord> countries_;
};

}  // namespace vermalia::transfer
