#include "suite/customers.h"

#include "schema/suite_tables.h"

namespace vermalia {

Customers::Customers(const Context& context)
    : by_code_(context, kCustomers),
      by_first_document_(context, kCustomers, CustomerRecord::kByFirstDocument),
      by_second_document_(context, kCustomers, CustomerRecord::kBySecondDocument),
      types_(context, kCustomerTypes) {}

Found<CustomerRecord> Customers::by_code(std::string_view customer_key) {
  return by_code_.find(customer_key);
}

Found<CustomerRecord> Customers::by_document(std::string_view institution,
                                             const IdentityDocument& document) {
  // Everyone who lacks one of the two documents has a blank number there.
  if (is_blank(document[IdentityDocument::number])) return std::optional<CustomerRecord>();
  Found<CustomerRecord> found = by_first_document_.find(institution, document.text());
  if (is_missing(found)) return by_second_document_.find(institution, document.text());
  return found;
}

Result<CustomerTypeRecord> Customers::type_of(const CustomerRecord& customer) {
  const std::string_view institution = customer[CustomerRecord::institution_code];
  const std::string_view code = customer[CustomerRecord::type_code];
  const Found<CustomerTypeRecord> found = types_.find(institution, code);
  if (!found) return found.error();
  if (*found) return **found;

  CustomerTypeRecord person;
  person.set(CustomerTypeRecord::institution_code, institution);
  person.set(CustomerTypeRecord::type_code, code);
  person.set(CustomerTypeRecord::kind, CustomerTypeRecord::kPerson);
  return person;
}

IdentityDocument identity_document(std::string_view type, std::string_view number) {
  IdentityDocument document;
  document.set(IdentityDocument::type, type);
  document.set(IdentityDocument::number, number);
  return document;
}

}  // namespace vermalia
