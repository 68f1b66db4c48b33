// `OVRMR02`. Its evaluation only prepares the record: nothing is stored before it has been printed.
#include "registration/teller/beneficiary.h"
#include "registration/teller/cash_registration.h"
#include "registration/teller/cash_screen_programs.h"
#include "registration/teller/descriptions.h"

namespace vermalia::teller {
namespace {

using P = PersonBlock;
using R = RegistrationRecord;

// Leaves user, station and dates empty, because evaluation does not store. The real values are put
// in by stamped_as_printed(), once the form is being made.
void mark_as_new_individual(RegistrationRecord& registration) {
  registration.set(R::accum_date, Date());
  registration.set(R::accum_mark, R::kIndividual);
  registration.set(R::user_id, 0);
  registration.set(R::station_id, 0);
  registration.set(R::stamp_mark, R::kUnstamped);
  registration.set(R::working_date, Date());
  registration.set(R::operation_time, Time());
}

// The results point into the registration, so writing through them changes the record itself, and
// they must not outlive it.
std::array<Bytes, 4> names_and_address(RegistrationRecord& registration, Role role) {
  return {registration.bytes(R::of(role, P::first_surname)),
          registration.bytes(R::of(role, P::second_surname)),
          registration.bytes(R::of(role, P::given_names)),
          registration.bytes(R::of(role, P::address))};
}

// Whether the person register or another participant gave the beneficiary a name.
bool recall_beneficiary(const TellerCall& call) {
  // The old texts are blanked first, so that a surname present after the call can only have come
  // from the program called.
  for (const Bytes text : names_and_address(call.registration, Role::beneficiary)) {
    put_text(text, "");
  }
  // The program is found by name in the running unit and writes into the registration it is given.
  // The selector tells it which participant to complete.
  call.context.unit.find(kPersonCompletion)(call.context.common, call.registration,
                                            person_selector(Role::beneficiary));
  return !is_blank(call.registration[R::of(Role::beneficiary, P::first_surname)]);
}

// Takes the registration by value: the stamps go into the copy to be stored, and the caller's
// record keeps its own.
RegistrationRecord stamped_as_printed(const Context& context, RegistrationRecord registration) {
  registration.set(R::form_mark, R::kPrinted);
  registration.set(R::accum_date, context.working_date());
  registration.set(R::user_id, context.common[CommonArea::user_id]);
  registration.set(R::station_id, context.common[CommonArea::station_id]);
  registration.set(R::stamp_mark, R::kStamped);
  registration.set(R::working_date, context.working_date());
  return registration;
}

class FullRegistration final : public CashRegistration {
 public:
  FullRegistration()
      : CashRegistration(
            {.usage_tag = "Ovrmr02", .name = kFullRegistration, .takes_only_listed_types = true}) {}

 private:
  Verdict evaluate(const TellerCall& call, const Valuation& valuation) override;
  Result<Declared> declare(const TellerCall& call, DocumentTypes& document_types,
                           bool is_joint_account) const override;
  forms::PrintJob print_job(const TellerCall& call) const override {
    return forms::PrintJob::on_form_printer(call.context, call.description());
  }
};

// The record's header is filled in only for a beneficiary who is found among the customers.
Verdict FullRegistration::evaluate(const TellerCall& call, const Valuation& valuation) {
  // The higher threshold counts, whichever field holds it. With 3000 and 10000, a local amount of
  // 9999 is not due, and exactly 10000 is. If one of them is zero, the other decides alone.
  if (valuation.local_amount < std::max(valuation.lower_threshold, valuation.upper_threshold)) {
    return Verdict::nothing_due;
  }
  RegistrationRecord& registration = call.registration;
  mark_as_new_individual(registration);
  registration.document(Role::beneficiary) = call.beneficiary.document;
  // The order matters: with an incomplete document nobody is looked up, and the names already in
  // the record are not blanked. Otherwise a recalled name ends the search here.
  if (!call.beneficiary.has_whole_document() || recall_beneficiary(call)) {
    return Verdict::registration_due;
  }

  // The names from the arguments go in first, as a fallback. If the customer is found,
  // complete_beneficiary() replaces them; if not, they stay and the registration is still due.
  call.beneficiary.copy_to(registration, Role::beneficiary);
  const Found<KnownCustomer> customer = find_beneficiary(call);
  // A failed read gives no verdict, although the registration has by now been partly filled in.
  if (!customer) return Verdict::none;
  if (*customer) {
    complete_beneficiary(call, **customer, (*customer)->country[CountryRecord::nationality_code]);
    call.describe_operation();
    registration.set(R::operation_date, call.context.working_date());
    registration.set(R::operation_time, call.context.unit.now().time);
  }
  return Verdict::registration_due;
}

Result<CashRegistration::Declared> FullRegistration::declare(const TellerCall& call,
                                                             DocumentTypes& document_types,
                                                             bool /*is_joint_account*/) const {
  RegistrationRecord& registration = call.registration;
  // The texts are changed in the caller's record before anything is made from it, so the form and
  // the stored copy show the same capitals.
  for (const Role role : kRoles) {
    for (const Bytes text : names_and_address(registration, role)) make_upper_case(text);
  }
  const Result<forms::Descriptions> descriptions = look_up_descriptions(call, document_types);
  if (!descriptions) return descriptions.error();

  // The account is filled in only for a call that stores, and never over a number already there.
  // It must happen before the form and the stamped copy are made, or both would lack it.
  if (call.stores() && is_blank(registration[R::account_number])) {
    registration.set(R::account_number, call.account.value());
  }
  forms::Particulars particulars = call.particulars();
  // In local currency, the mark that particulars() gave is kept.
  if (!call.is_in_local_currency()) particulars.currency_mark = call.currency[CurrencyGroup::mark];
  return Declared{forms::full_declaration(registration, *descriptions, particulars),
                  stamped_as_printed(call.context, registration)};
}

}  // namespace

ProgramEntry full_registration_program() {
  return process_entry<FullRegistration>(kFullRegistration, CashRegistration::argument_sizes());
}

}  // namespace vermalia::teller
