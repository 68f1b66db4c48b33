/*
 * Looks the beneficiary up among the customers by the typed document, and later copies what was
 * found into the registration. The two steps are separate, so a caller can tell a failed read from
 * an unknown customer before the registration is touched. Only the customer read can fail the
 * lookup; the catalogue reads just add words and codes to it.
 */
#include "registration/teller/beneficiary.h"

#include "schema/suite_tables.h"
#include "suite/customers.h"
#include "suite/participants.h"

namespace vermalia::teller {
namespace {

template <class Layout>
std::optional<Layout> entry_for(const Context& context, const TableInterface& catalogue,
                                const CustomerRecord& customer, std::string_view code) {
  // The key is the customer's own institution and the code. A failed read comes out empty, the
  // same as a missing entry, so callers cannot tell the two apart.
  return unless_failed(
      Lookup<Layout>(context, catalogue).find(customer[CustomerRecord::institution_code], code));
}

}  // namespace

Found<KnownCustomer> find_beneficiary(const TellerCall& call) {
  const Context& context = call.context;
  const Found<CustomerRecord> found =
      Customers(context).by_document(call.institution(), call.beneficiary.document);
  if (!found) return found.error();
  // An empty optional inside a good result means that the customer is unknown, which is not an
  // error.
  if (!*found) return std::optional<KnownCustomer>();

  const CustomerRecord& customer = **found;
  const auto activity = entry_for<EconomicActivityRecord>(context, kEconomicActivities, customer,
                                                          customer[CustomerRecord::activity_code]);
  const auto country = entry_for<CountryRecord>(context, kCountries, customer,
                                                customer[CustomerRecord::country_code]);
  return std::optional(KnownCustomer{customer, activity.value_or(EconomicActivityRecord()),
                                     country.value_or(CountryRecord())});
}

void complete_beneficiary(const TellerCall& call, const KnownCustomer& customer,
                          std::string_view nationality) {
  using P = PersonBlock;
  // The changes are made on a local block and reach the registration only through set_person
  // below.
  PersonBlock person = call.registration.person(Role::beneficiary);
  copy_identity(customer.record, person);
  const std::string_view locality = customer.record[CustomerRecord::locality];
  // The catalogue holds places at several levels, so the locality is completed with kWholeLocality
  // to form the code. If there is no entry, the locality set before this stays.
  if (entry_for<LocationRecord>(call.context, kLocations, customer.record,
                                concat(locality, kWholeLocality))) {
    person.set(P::locality, locality);
  }
  person.set(P::economic_activity_code, customer.activity[EconomicActivityRecord::activity_code]);
  person.set(P::economic_activity, customer.activity[EconomicActivityRecord::description]);
  person.set(P::nationality, nationality);
  call.registration.set_person(Role::beneficiary, person);
}

}  // namespace vermalia::teller
