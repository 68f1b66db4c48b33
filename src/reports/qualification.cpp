/*
 * Decides whether a registration is to be reported by going from its people to a customer, from
 * the customer to a group, from the group to thresholds, and then testing code and amount. A
 * lookup that finds nothing ends in a plain false, while a failed read travels up as an error.
 * Customer groups are remembered by document and currencies by code, both without the institution,
 * so one object must not be shared between institutions.
 */
#include "reports/qualification.h"

#include <algorithm>

#include "frame/core_tables.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;
using Thresholds = Ovrma02Record;

constexpr size_t kMostPersonsRemembered = 20'000;

bool has_listed_code(const RegistrationRecord& registration, const Thresholds& thresholds) {
  return std::ranges::any_of(Thresholds::selection_codes, [&](auto code) {
    return thresholds[code] == registration[R::selection_code];
  });
}

// value_3 is the floor for any registration, and an amount equal to a minimum reaches it.
bool reaches_minimums(const RegistrationRecord& registration, const Thresholds& thresholds) {
  const Money amount = registration[R::transaction_amount];
  const bool has_account = !is_blank(registration[R::account_number]);
  if (amount < thresholds[Thresholds::value_3]) return false;
  // The floor is enough when exactly one of account and entity is present. With both, value_4 must
  // also be reached; with neither, value_2. With a floor of 1,000 and a value_4 of 5,000, an
  // amount of 3,000 on an account passes without an entity and fails with one.
  if (has_account != registration.involves_an_entity()) return true;
  return amount >=
         (has_account ? thresholds[Thresholds::value_4] : thresholds[Thresholds::value_2]);
}

}  // namespace

Qualification::Qualification(const Context& context)
    : customers_(context),
      groups_(kMostPersonsRemembered),
      translations_(context, kCurrencyTranslations),
      thresholds_(context) {}

Result<bool> Qualification::is_met_by(const RegistrationRecord& registration) {
  const auto group = group_of_first_customer(registration);
  if (!group) return group.error();
  if (!*group) return false;
  const auto thresholds = thresholds_of(**group, registration);
  if (!thresholds) return thresholds.error();
  // The test for presence must stay first, since the two checks after it dereference the
  // thresholds.
  return *thresholds && has_listed_code(registration, **thresholds) &&
         reaches_minimums(registration, **thresholds);
}

Found<CustomerGroup> Qualification::group_of_first_customer(
    const RegistrationRecord& registration) {
  for (const Role role : {Role::beneficiary, Role::orderer, Role::performer}) {
    const IdentityDocument& document = registration.document(role);
    // A blank document type rules out a beneficiary or an orderer without a read. The performer is
    // the last resort and is looked up even then.
    if (role != Role::performer && is_blank(document[IdentityDocument::type])) continue;
    auto group = group_of(registration[R::institution_code], document);
    if (!is_missing(group)) return group;
  }
  // Nobody was a customer: a success without a value, which is_met_by turns into false.
  return std::optional<CustomerGroup>();
}

// The same people come again and again, and reading a customer costs more than a registration.
Found<CustomerGroup> Qualification::group_of(std::string_view institution,
                                             const IdentityDocument& document) {
  // The remembered value is itself optional, so "not a customer" can be kept as an answer too.
  const auto group =
      groups_.recall(document.text(), [&] { return read_group(institution, document); });
  if (!group) return group.error();
  return **group;
}

Found<CustomerGroup> Qualification::read_group(std::string_view institution,
                                               const IdentityDocument& document) {
  const auto customer = customers_.by_document(institution, document);
  if (!customer) return customer.error();
  if (!*customer) return std::optional<CustomerGroup>();
  const auto type = customers_.type_of(**customer);
  if (!type) return type.error();
  // The institution is the one in the type record, not the argument, and thresholds_of searches
  // with it.
  return std::optional(CustomerGroup{std::string((*type)[CustomerTypeRecord::institution_code]),
                                     std::string((*type)[CustomerTypeRecord::type_code])});
}

Found<Thresholds> Qualification::thresholds_of(const CustomerGroup& group,
                                               const RegistrationRecord& registration) {
  const auto currency = threshold_currency_of(registration);
  if (!currency) return currency.error();
  return thresholds_.find({.institution = group.institution,
                           .group = group.type_code,
                           .office = registration.text(R::office_code),
                           .currency = *currency});
}

Result<std::string> Qualification::threshold_currency_of(const RegistrationRecord& registration) {
  const std::string code(registration[R::currency_code]);
  if (const auto known = currencies_.find(code); known != currencies_.end()) return known->second;
  auto currency = translate(registration[R::institution_code], code);
  // An error is not kept, so the next registration in that currency tries the translation again.
  if (currency) currencies_.emplace(code, *currency);
  return currency;
}

// A registration has the authority's code of its currency, and thresholds the suite's own.
Result<std::string> Qualification::translate(std::string_view institution,
                                             std::string_view report_code) {
  CodeCatalogueRecord entry;
  entry.set(CodeCatalogueRecord::institution_code, institution);
  entry.set(CodeCatalogueRecord::report_code, report_code);
  // Zeros in the last part of the key make the search start at the lowest local code for this
  // report code.
  entry.fill(CodeCatalogueRecord::local_code, '0');
  const Reply reply = translations_.get_at_least(entry);
  if (reply.failed()) return reply.error();
  // The search may land on a later entry when the code has none of its own, hence the comparison.
  // Such a code counts as local currency, and that answer is remembered like a translation.
  if (!reply || !holds(entry[CodeCatalogueRecord::report_code], report_code)) {
    return std::string(kLocalCurrency);
  }
  // The catalogue's code is wider than the one in the thresholds, so the surplus characters in
  // front are dropped.
  constexpr size_t kLeadingZeros =
      CodeCatalogueRecord::local_code.kWidth - Thresholds::currency_code.kWidth;
  return std::string(entry[CodeCatalogueRecord::local_code].substr(kLeadingZeros));
}

}  // namespace vermalia::reports
