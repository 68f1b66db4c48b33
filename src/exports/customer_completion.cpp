/*
 * Reads what is known of a customer and writes it into a report item. The record that find returns
 * is what type_of and complete take. Activity and locality pass through the AuthorityCodes object,
 * which is held by reference and must outlive this one. The form decides how the address is
 * written, how exact the locality is and whether the activity is filled in here.
 */
#include "exports/customer_completion.h"

#include "schema/suite_tables.h"

namespace vermalia::exports {
namespace {

using Customer = CustomerRecord;
using Item = ReportItem;

// The label and the number, or as many blanks when there is no number.
std::string house_number(std::string_view label, std::string_view number) {
  // Built even for a blank number, because its length is the width to fill: "Num." with a number
  // field of five characters takes 11 places either way.
  const std::string labelled = concat(' ', label, ' ', number);
  return is_blank(number) ? padded({}, labelled.size()) : labelled;
}

// Every longer run of blanks shrinks to two.
std::string full_address(const Customer& customer) {
  const std::string spread =
      concat(customer[Customer::street], house_number("Num.", customer[Customer::street_number]),
             house_number("Int.", customer[Customer::interior]),
             house_number("Mza.", customer[Customer::block]),
             house_number("Lot.", customer[Customer::plot]));
  std::string address;
  for (const char c : spread) {
    // A blank is skipped once the address already ends in two, so "A     B" becomes "A  B". Single
    // and double blanks stay as they are.
    if (c != ' ' || !address.ends_with("  ")) address += c;
  }
  return address;
}

void put_names(Item& item, const Customer& customer, const CustomerTypeRecord& type) {
  item.set(Item::person_kind, type.is_company() ? Item::kCompany : Item::kPerson);
  if (type.is_company()) {
    // The three fields are joined as they stand, with no separator, so that a company name spread
    // over them reads on from one to the next.
    item.set(Item::company_name,
             concat(customer[Customer::given_names], customer[Customer::first_surname],
                    customer[Customer::second_surname]));
    // A company's item keeps whatever its personal name fields held before, just as a person's
    // keeps its company name.
    return;
  }
  item.set(Item::given_names, customer[Customer::given_names]);
  item.set(Item::first_surname, customer[Customer::first_surname]);
  item.set(Item::second_surname, customer[Customer::second_surname]);
}

}  // namespace

CustomerCompletion::CustomerCompletion(const Context& context, AuthorityCodes& codes,
                                       CustomerForm form)
    : codes_(codes),
      form_(form),
      customers_(context),
      registry_(context, kCustomerRegistryData),
      locations_(context, kLocations) {}

Outcome<Customer> CustomerCompletion::find(std::string_view customer_key) {
  const Found<Customer> customer = customers_.by_code(customer_key);
  // Two levels: the outer test is for a failed read, the inner one for a customer who is not
  // there. Only the latter carries a message.
  if (!customer) return kTableFailed;
  if (!*customer) return Stop{Message::customer_missing};
  return **customer;
}

Outcome<CustomerTypeRecord> CustomerCompletion::type_of(const Customer& customer) {
  const auto type = customers_.type_of(customer);
  if (!type) return kTableFailed;
  return *type;
}

Outcome<> CustomerCompletion::complete(Item& item, const Customer& customer) {
  // Registry and type are both read before the first field is set, so a failure here leaves the
  // item untouched. A later failure, in put_home or for the activity, leaves it partly filled.
  const auto registry = registry_.find(customer[Customer::customer_key]);
  if (!registry) return kTableFailed;
  const auto type = type_of(customer);
  if (!type) return type.error();

  put_names(item, customer, *type);
  item.set(Item::tax_number, customer[Customer::tax_number]);
  // Having no registry entry is no error; the item then keeps the registry number it had.
  if (*registry) {
    item.set(Item::registry_number, (**registry)[CustomerRegistryRecord::registry_number]);
  }
  item.set(Item::birth_date, customer.text(Customer::birth_date));
  item.set(Item::phones, customer[Customer::all_phones]);
  // One return serves two cases: the failure of put_home, or its success when the form leaves the
  // activity to the export.
  if (auto put = put_home(item, customer); !put || !form_.has_own_activity) return put;

  const auto activity = codes_.activity(customer[Customer::activity_code]);
  if (!activity) return activity.error();
  item.set(Item::activity_code, *activity);
  return {};
}

Outcome<> CustomerCompletion::put_home(Item& item, const Customer& customer) {
  const std::string_view locality = customer[Customer::locality];
  // The location is sought by the customer's full locality, but the authority's code by only as
  // many levels as the form asks for. Both reads come before the first change to the item.
  const auto location =
      locations_.find(customer[Customer::institution_code], locality, kWholeLocality);
  if (!location) return kTableFailed;
  const auto locality_code = codes_.locality(locality, form_.locality_levels);
  if (!locality_code) return locality_code.error();

  item.set(Item::address,
           form_.has_house_numbers ? full_address(customer) : customer[Customer::street]);
  if (*location) item.set(Item::location_name, (**location)[LocationRecord::name]);
  item.set(Item::customer_locality, *locality_code);
  return {};
}

// Without an institution record there is no country to compare with, and the customer counts as
// foreign.
char nationality_of(const Customer& customer, const std::optional<InstitutionRecord>& institution) {
  const bool is_national = institution && customer[Customer::country_code] ==
                                              (*institution)[InstitutionRecord::country_code];
  return is_national ? Item::kNational : Item::kForeign;
}

}  // namespace vermalia::exports
