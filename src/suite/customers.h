// Finding customers, and their types.
#pragma once

#include "suite/customer_catalogues.h"
#include "suite/customer_records.h"
#include "suite/lookup.h"

namespace vermalia {

class Customers {
 public:
  explicit Customers(const Context& context);

  // `customer_key` is the institution and the customer code.
  Found<CustomerRecord> by_code(std::string_view customer_key);
  // Among the first documents, then among the second. A blank number finds nobody, without a read.
  Found<CustomerRecord> by_document(std::string_view institution, const IdentityDocument& document);

  // A type that is not in the catalogue is that of a person, with its key and nothing else.
  Result<CustomerTypeRecord> type_of(const CustomerRecord& customer);

 private:
  Lookup<CustomerRecord> by_code_;
  Lookup<CustomerRecord> by_first_document_;
  Lookup<CustomerRecord> by_second_document_;
  CachedLookup<CustomerTypeRecord> types_;
};

IdentityDocument identity_document(std::string_view type, std::string_view number);

}  // namespace vermalia
