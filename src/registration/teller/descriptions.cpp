/*
 * Turns the codes of a registration into the words printed on its full declaration.
 * look_up_descriptions() first asks for the words of the operation itself and then for those of
 * each participant, all through one Catalogues object. That object remembers the first catalogue
 * that could not be read, so the single lookups return plain texts and the failure is checked
 * once, at the end. Failures of the document types travel separately and stop the work at once.
 */
#include "registration/teller/descriptions.h"

#include "frame/core_tables.h"
#include "schema/suite_tables.h"
#include "suite/customer_catalogues.h"
#include "tables/catalog_tables.h"
#include "tables/code_records.h"

namespace vermalia::teller {
namespace {

using P = PersonBlock;
using R = RegistrationRecord;

// After its first failure it reads nothing more, and gives empty texts.
class Catalogues {
 public:
  explicit Catalogues(const CashOperation& operation)
      : context_(operation.context), institution_(operation.registration[R::institution_code]) {}

  std::string funds_type(std::string_view operation_class) {
    // The class is read as a number and written again at the width of the local code, so that the
    // key fits the index even if the two fields differ in width.
    const std::string code = digits(read_digits(operation_class), Ovrma13Record::local_code.kWidth);
    const std::string key = concat(institution_, code);
    const auto entry = find<Ovrma13Record>(kFundsTypes, key, Ovrma13Record::kByLocalCode);
    // The key shown includes the institution: with institution 0001 and code 05, a missing entry
    // gives 000105. A failed read gives the key as well, but then outcome() makes the caller
    // discard it.
    return entry ? std::string((*entry)[Ovrma13Record::description]) : key;
  }

  // For catalogues whose key is the institution followed by the code, and whose layout has a
  // description.
  template <class Layout>
  std::string code_in(const TableInterface& table, std::string_view code) {
    const std::string key = concat(institution_, code);
    const auto entry = find<Layout>(table, key);
    return entry ? std::string((*entry)[Layout::description]) : key;
  }

  std::string location(std::string_view locality) {
    // The institution here is that of the context, while the other lookups use the one in the
    // registration.
    const std::string key = concat(context_.institution(), locality, kWholeLocality);
    const auto entry = find<LocationRecord>(kLocations, key);
    return entry ? std::string((*entry)[LocationRecord::name]) : key;
  }

  std::string country(std::string_view code) {
    // The registration's field may be wider than the catalogue's code, so only the leading part
    // goes into the key. A shorter code is taken whole.
    const std::string key =
        concat(institution_, code.substr(0, CountryRecord::country_code.kWidth));
    const auto entry = find<CountryRecord>(kCountries, key);
    return entry ? std::string((*entry)[CountryRecord::description]) : "";
  }

  const Result<>& outcome() const { return outcome_; }

 private:
  template <class Layout>
  std::optional<Layout> find(const TableInterface& table, const std::string& key,
                             int key_number = 0) {
    // Once a read has failed, the tables are left alone, so the first error is the one that is
    // kept.
    if (!outcome_) return std::nullopt;
    const Found<Layout> found = Lookup<Layout>(context_, table, key_number).find(key);
    // A missing entry does not come here: it is a good result that is empty, and later lookups go
    // on.
    if (!found) outcome_ = found.error();
    return unless_failed(found);
  }

  Context context_;
  // This is only a view, so the registration must outlive the object.
  std::string_view institution_;
  Result<> outcome_;
};

// Returns an error only for the document type. A catalogue that fails in here is remembered in the
// catalogues and still yields a participant, so the caller must look at outcome() as well.
Result<forms::DeclaredParticipant> describe(const R& registration, Role role,
                                            DocumentTypes& document_types, Catalogues& catalogues) {
  const Result<forms::Participant> identity = document_types.participant(registration, role);
  if (!identity) return identity.error();
  const PersonBlock& person = identity->person;
  forms::DeclaredParticipant described{
      *identity, catalogues.code_in<Ovrma61Record>(kPersonTypes, person.text(P::person_type_code)),
      catalogues.location(person[P::locality])};
  // The nationality is printed as it stands, but its catalogue too must be in order.
  ignore(catalogues.country(person[P::nationality]));
  return described;
}

}  // namespace

Result<forms::Descriptions> look_up_descriptions(const CashOperation& operation,
                                                 DocumentTypes& document_types) {
  const R& registration = operation.registration;
  Catalogues catalogues(operation);
  // Initialisers in braces run from left to right, so the lookups happen in this order and the
  // first failing one determines the error.
  forms::Descriptions descriptions{
      catalogues.funds_type(operation.type.text(OperationTypeRecord::operation_class)),
      catalogues.code_in<Ovrma60Record>(kFundsOrigins, registration.text(R::funds_origin_code)),
      catalogues.country(registration[R::origin_country_code]),
      catalogues.country(registration[R::destination_country_code])};
  for (const Role role : kRoles) {
    const auto participant = describe(registration, role, document_types, catalogues);
    if (!participant) return participant.error();
    descriptions.participants[role] = *participant;
  }
  // This must stay after the last lookup, for the texts collected so far are of use only if no
  // catalogue failed.
  if (!catalogues.outcome()) return catalogues.outcome().error();
  return descriptions;
}

}  // namespace vermalia::teller
