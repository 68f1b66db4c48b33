/*
 * Prepares registrations and the persons in them: a registration is reset with a starting person
 * block in each role, and a customer's identity can then be copied over such a block. That copy
 * touches only the identity fields, so flags and codes set earlier stay.
 */
#include "suite/participants.h"

namespace vermalia {
namespace {

// A street number with its interior, or else a block with its plot.
std::string address_number_of(const CustomerRecord& customer) {
  const bool has_number = !is_blank(customer[CustomerRecord::street_number]);
  const std::string_view place =
      has_number ? customer[CustomerRecord::street_number] : customer[CustomerRecord::block];
  const std::string_view part =
      has_number ? customer[CustomerRecord::interior] : customer[CustomerRecord::plot];
  // A blank second part drops the separator too. With no street number the block stands here even
  // if it is blank itself.
  return is_blank(part) ? std::string(place) : concat(place, "   - ", part);
}

// The fold gives each field an empty value through its own `set`, so one call can mix kinds of
// field.
template <class Layout, class... Fields>
void set_zeros(Layout& record, Fields... fields) {
  (record.set(fields, {}), ...);
}

}  // namespace

PersonBlock initial_person() {
  using P = PersonBlock;
  P person;
  set_zeros(person, P::number_after_occupation, P::location_code_1, P::location_code_2,
            P::location_code_3, P::number_after_location, P::birth_date, P::person_type_code,
            P::tax_document_number, P::number_after_flag, P::relationship_code);
  person.set(P::exposed_person_flag, P::kNo);
  person.set(P::exposed_person_active, P::kNo);
  return person;
}

// Everything the caller's registration held is lost except its selection code. The new record is
// built aside because that code must be read before the final assignment overwrites it.
void initialise(RegistrationRecord& registration, std::string_view institution) {
  using R = RegistrationRecord;
  R fresh;
  fresh.set(R::institution_code, institution);
  set_zeros(fresh, R::operation_date, R::operation_time, R::transaction_number,
            R::operation_type_code, R::module_code, R::operation_class, R::office_code,
            R::reported_operation_type, R::funds_origin_code, R::transaction_amount,
            R::exchange_rate, R::local_amount, R::accum_date, R::involved_entity_code, R::user_id,
            R::station_id, R::working_date);
  for (const Role role : kRoles) fresh.set_person(role, initial_person());
  fresh.set(R::form_mark, R::kUnprinted);
  fresh.set(R::stamp_mark, R::kUnstamped);
  fresh.set(R::selection_code, registration[R::selection_code]);
  registration = fresh;
}

void copy_identity(const CustomerRecord& customer, PersonBlock& person) {
  using P = PersonBlock;
  person.set(P::first_surname, customer[CustomerRecord::first_surname]);
  person.set(P::second_surname, customer[CustomerRecord::second_surname]);
  person.set(P::given_names, customer[CustomerRecord::given_names]);
  person.set(P::address, customer[CustomerRecord::street]);
  person.set(P::address_number, address_number_of(customer));
  // Copied as text, not through a date value.
  person.set_text(P::birth_date, customer.text(CustomerRecord::birth_date));
  const auto* phone = std::ranges::find_if(CustomerRecord::phones,
                                           [&](auto field) { return !is_blank(customer[field]); });
  // The first phone that is not blank, in the order of the list, wins. When all are blank the
  // person keeps the phone already there.
  if (phone != CustomerRecord::phones.end()) person.set(P::phone, customer[*phone]);
}

}  // namespace vermalia
