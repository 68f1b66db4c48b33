/*
 * Finds the co-holders of a savings account and rewrites a registration so that one of them is its
 * beneficiary. of gives their documents, and as_beneficiary takes one document at a time, looks up
 * the customer and builds a new person block from the customer, occupation and country tables. The
 * tables that as_beneficiary uses are members, shared by all its calls, while of makes its own
 * lookup.
 */
#include "registration/transfer/co_holders.h"

#include "frame/core_tables.h"
#include "registration/transfer/failures.h"
#include "schema/suite_tables.h"
#include "suite/participants.h"

namespace vermalia::transfer {
namespace {

using P = PersonBlock;
using R = RegistrationRecord;

// Stands for the occupation when none is found, and for the economic activity in every case.
constexpr std::string_view kUndeclaredCode = "099";
constexpr std::string_view kUndeclared = "NO DECLARA";

// Goes through the record's fixed places and keeps their order. Places without a type or a number
// are skipped, and so is the account's holder; a document entered in two places is listed twice.
std::vector<IdentityDocument> documents_in(const CoHoldersRecord& record,
                                           const IdentityDocument& holder) {
  std::vector<IdentityDocument> documents;
  for (const auto place : CoHoldersRecord::co_holders) {
    const std::string_view type = record[place][CoHolderEntry::document_type];
    const std::string_view number = record[place][CoHolderEntry::document_number];
    const IdentityDocument document = identity_document(type, number);
    if (!is_blank(type) && !is_blank(number) && document != holder) documents.push_back(document);
  }
  return documents;
}

// Of the beneficiary whose place the co-holder takes, only three codes stay: a phone, a tax number,
// a position or a political tie would be someone else's.
PersonBlock describe(const CustomerRecord& customer, const PersonBlock& replaced,
                     const std::optional<Ovrma15Record>& occupation,
                     const std::optional<CountryRecord>& country) {
  // Starts from a fresh block rather than the replaced one, so that a field not set here cannot
  // carry over from the former beneficiary.
  P person = initial_person();
  person.set_text(P::number_after_occupation, replaced.text(P::number_after_occupation));
  person.set_text(P::person_type_code, replaced.text(P::person_type_code));
  person.set_text(P::number_after_flag, replaced.text(P::number_after_flag));
  copy_identity(customer, person);
  person.set(P::locality, customer[CustomerRecord::locality]);
  person.set(P::occupation_code,
             occupation ? (*occupation)[Ovrma15Record::occupation_code] : kUndeclaredCode);
  person.set(P::occupation, occupation ? (*occupation)[Ovrma15Record::description] : kUndeclared);
  person.set(P::economic_activity_code, kUndeclaredCode);
  person.set(P::economic_activity, kUndeclared);
  // Without a country the nationality stays as the steps above have left it.
  if (country) person.set(P::nationality, (*country)[CountryRecord::nationality_code]);
  return person;
}

}  // namespace

CoHolders::CoHolders(const Context& context)
    : context_(context),
      customers_(context),
      station_by_performer_(context, kStationRegistrations, R::kByPerformer, OpenMode::accelerated),
      occupations_(context, kOccupations),
      countries_(context, kCountries) {}

// A failed read is reported and returned as an error, whereas an account without a co-holders
// record is an ordinary case and gives an empty list.
Result<std::vector<IdentityDocument>> CoHolders::of(const SavingsAccountRecord& account) const {
  const Found<CoHoldersRecord> record = Lookup<CoHoldersRecord>(context_, kCoHolders)
                                            .find(account[SavingsAccountRecord::account_key]);
  if (!record) return reported(context_, Operation::get_equal, record.error());
  if (!*record) return std::vector<IdentityDocument>();
  return documents_in(**record, account[SavingsAccountRecord::holder_document]);
}

// Works on its own copy of the registration, so the caller can pass the same one for each
// co-holder. Everything outside the beneficiary stays the same. Nothing is returned when the
// customer is not found.
std::optional<RegistrationRecord> CoHolders::as_beneficiary(const IdentityDocument& co_holder,
                                                            RegistrationRecord registration) {
  const auto customer =
      if_found(context_, customers_.by_document(context_.institution(), co_holder));
  if (!customer) return std::nullopt;
  // Occupation and country may both be missing without stopping the work; describe has an answer
  // for either case.
  const auto occupation = occupation_of(*customer);
  const auto country = country_of(*customer);
  // Taken before the document and the block are overwritten, because describe still needs three
  // codes from it.
  const PersonBlock replaced = registration.person(Role::beneficiary);
  registration.document(Role::beneficiary) = co_holder;
  registration.set_person(Role::beneficiary, describe(*customer, replaced, occupation, country));
  return registration;
}

// The occupation is the beneficiary's of a station registration that the customer performs.
std::optional<Ovrma15Record> CoHolders::occupation_of(const CustomerRecord& customer) {
  const IdentityDocument& document = customer[CustomerRecord::first_document];
  // Without a number the search could match a registration whose performer has none either, and so
  // give a stranger's occupation.
  if (is_blank(document[IdentityDocument::number])) return std::nullopt;
  const auto performed = if_found(
      context_,
      station_by_performer_.find(customer[CustomerRecord::institution_code], document.text()));
  if (!performed) return std::nullopt;
  // The code is read as a number and written out again at full width, so that it has the form of
  // the occupation table's key. The institution of that key is the registration's.
  const int64_t code = read_digits((*performed)[R::of(Role::beneficiary, P::occupation_code)]);
  return if_found(context_, occupations_.find((*performed)[R::institution_code],
                                              digits(code, P::occupation_code.kWidth)));
}

std::optional<CountryRecord> CoHolders::country_of(const CustomerRecord& customer) {
  return if_found(context_, countries_.find(customer[CustomerRecord::institution_code],
                                            customer[CustomerRecord::country_code]));
}

}  // namespace vermalia::transfer
