// The customer's part of a reported item.
#pragma once

#include "exports/authority_codes.h"
#include "suite/customers.h"

namespace vermalia::exports {

// What the exports differ in when they describe a customer.
struct CustomerForm {
  size_t locality_levels = 2;
  bool has_house_numbers = false;  // the address is more than the street
  bool has_own_activity = true;    // if not, the export reports that of the loan
};

class CustomerCompletion {
 public:
  CustomerCompletion(const Context& context, AuthorityCodes& codes, CustomerForm form);

  // A missing customer stops the export with a message.
  Outcome<CustomerRecord> find(std::string_view customer_key);
  Outcome<CustomerTypeRecord> type_of(const CustomerRecord& customer);

  // Fills all of the customer's fields but the nationality.
  Outcome<> complete(ReportItem& item, const CustomerRecord& customer);

 private:
  Outcome<> put_home(ReportItem& item, const CustomerRecord& customer);

  AuthorityCodes& codes_;
  CustomerForm form_;
  Customers customers_;
  Lookup<CustomerRegistryRecord> registry_;
  CachedLookup<LocationRecord> locations_;
};

// A national is of the institution's own country.
char nationality_of(const CustomerRecord& customer,
                    const std::optional<InstitutionRecord>& institution);

}  // namespace vermalia::exports
