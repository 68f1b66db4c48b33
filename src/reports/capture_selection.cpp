#include "reports/capture_selection.h"

#include <algorithm>
#include <map>

#include "frame/core_tables.h"
#include "frame/local_file.h"
#include "frame/paths.h"
#include "suite/cash_thresholds.h"
#include "suite/customers.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;
using Thresholds = Ovrma02Record;

// A record of the work file that puts the qualifying registrations in order.
struct SelectedKey : Record<98> {
  static constexpr Text<0, 97> key{};
  static constexpr Char<97> mark{};
};

bool has_listed_code(const RegistrationRecord& registration, const Thresholds& thresholds) {
  return std::ranges::any_of(Thresholds::selection_codes, [&](auto code) {
    return thresholds[code] == registration[R::selection_code];
  });
}

bool reaches_minimums(const RegistrationRecord& registration, const Thresholds& thresholds) {
  const Money amount = registration[R::transaction_amount];
  const bool has_account = !is_blank(registration[R::account_number]);
  if (amount < thresholds[Thresholds::value_3]) return false;
  if (has_account != registration.involves_an_entity()) return true;
  return amount >=
         (has_account ? thresholds[Thresholds::value_4] : thresholds[Thresholds::value_2]);
}

class Qualification {
 public:
  explicit Qualification(const Context& context)
      : customers_(context), translations_(context, kCurrencyTranslations), thresholds_(context) {}

  Result<bool> is_met_by(const RegistrationRecord& registration) {
    const auto customer = first_customer_of(registration);
    if (!customer) return customer.error();
    if (!*customer) return false;
    const auto thresholds = thresholds_of(**customer, registration);
    if (!thresholds) return thresholds.error();
    return *thresholds && has_listed_code(registration, **thresholds) &&
           reaches_minimums(registration, **thresholds);
  }

 private:
  Found<CustomerRecord> first_customer_of(const RegistrationRecord& registration) {
    for (const Role role : {Role::beneficiary, Role::orderer, Role::performer}) {
      const IdentityDocument& document = registration.document(role);
      if (role != Role::performer && is_blank(document[IdentityDocument::type])) continue;
      auto customer = customers_.by_document(registration[R::institution_code], document);
      if (!is_missing(customer)) return customer;
    }
    return std::optional<CustomerRecord>();
  }

  Found<Thresholds> thresholds_of(const CustomerRecord& customer,
                                  const RegistrationRecord& registration) {
    const auto type = customers_.type_of(customer);
    if (!type) return type.error();
    const auto currency = threshold_currency_of(registration);
    if (!currency) return currency.error();
    return thresholds_.find({.institution = customer[CustomerRecord::institution_code],
                             .group = (*type)[CustomerTypeRecord::type_code],
                             .office = registration.text(R::office_code),
                             .currency = *currency});
  }

  Result<std::string> threshold_currency_of(const RegistrationRecord& registration) {
    const std::string code(registration[R::currency_code]);
    if (const auto known = currencies_.find(code); known != currencies_.end()) return known->second;
    auto currency = translate(registration[R::institution_code], code);
    if (currency) currencies_.emplace(code, *currency);
    return currency;
  }

  // A registration has the authority's code of its currency, and thresholds the suite's own.
  Result<std::string> translate(std::string_view institution, std::string_view report_code) {
    using T = CodeCatalogueRecord;
    T entry;
    entry.set(T::institution_code, institution);
    entry.set(T::report_code, report_code);
    entry.fill(T::local_code, '0');
    const Reply reply = translations_.get_at_least(entry);
    if (reply.failed()) return reply.error();
    if (!reply || !holds(entry[T::report_code], report_code)) return std::string(kLocalCurrency);
    constexpr size_t kLeadingZeros = T::local_code.kWidth - Thresholds::currency_code.kWidth;
    return std::string(entry[T::local_code].substr(kLeadingZeros));
  }

  Customers customers_;
  Table<CodeCatalogueRecord> translations_;
  std::map<std::string, std::string> currencies_;  // those translated so far
  CashThresholds thresholds_;
};

std::string selection_path(const Context& context) {
  return on_drive(context.common, concat(kTemporaryFolder, context.unit.now().time.text(),
                                         context.common.text(CommonArea::user_id), ".dat"));
}

Result<> note_qualifying(const Context& context, const Period& period, LocalFile& selection) {
  Qualification qualification(context);
  const auto note = [&](const RegistrationRecord& registration) -> Result<> {
    const auto qualifies = qualification.is_met_by(registration);
    if (!qualifies) return qualifies.error();
    if (!*qualifies) return {};
    SelectedKey selected;
    selected.set(SelectedKey::key, registration[R::key]);
    selected.set(SelectedKey::mark, 'L');
    return selection.write(selected.text());
  };
  return read_registrations(context, context.institution(), period, R::kByDate, note);
}

// A registration that was deleted in the meantime is passed over.
Result<> visit_noted(const Context& context, LocalFile& selection,
                     const RegistrationVisitor& visit) {
  Lookup<R> registrations(context, kRegistrations);
  SelectedKey selected;
  Reply reply = selection.read_next(selected.bytes());
  for (; reply; reply = selection.read_next(selected.bytes())) {
    const auto registration = registrations.find(selected[SelectedKey::key]);
    if (!registration) return registration.error();
    if (!*registration) continue;
    if (auto visited = visit(**registration); !visited) return visited;
  }
  return reply.failed() ? reply.error() : Result<>();
}

}  // namespace

Result<> select_all(const Context& context, const Period& period,
                    const RegistrationVisitor& visit) {
  return read_registrations(context, context.institution(), period, R::kByDateAndTransaction,
                            visit);
}

Result<> select_qualifying(const Context& context, const Period& period,
                           const RegistrationVisitor& visit) {
  WorkFile selection(context.unit, "TEMPORAL2", selection_path(context),
                     indexed_file(SelectedKey::kSize, SelectedKey::key.kWidth));
  if (const Reply created = selection.open_output(); !created) return created;
  if (auto noted = note_qualifying(context, period, selection); !noted) return noted;
  if (context.error_flagged()) return {};
  if (const Reply opened = selection.open_input(); !opened) return opened;
  return visit_noted(context, selection, visit);
}

}  // namespace vermalia::reports
