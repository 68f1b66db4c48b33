// `OVRMR02A`. Above the lower threshold its evaluation stores the registration itself, unprinted:
// as an individual one from the upper threshold on, and below that as part of the month's total.
#include "registration/teller/beneficiary.h"
#include "registration/teller/cash_registration.h"
#include "registration/teller/cash_screen_programs.h"
#include "registration/teller/monthly_accumulation.h"
#include "registration/teller/roster.h"
#include "registration/teller/storing.h"

namespace vermalia::teller {
namespace {

using P = PersonBlock;
using R = RegistrationRecord;

// Leaves the record for the caller to complete. A customer who cannot be read is only not found.
void prepare_for_caller(const TellerCall& call) {
  call.registration.set(R::accum_date, Date());
  // The mark and the typed beneficiary go in before the lookup, so the record has them even when
  // the document is incomplete or no customer is found.
  call.registration.set(R::accum_mark, R::kIndividual);
  call.beneficiary.copy_to(call.registration, Role::beneficiary);
  if (!call.beneficiary.has_whole_document()) return;
  if (const auto customer = unless_failed(find_beneficiary(call))) {
    complete_beneficiary(call, *customer, customer->country[CountryRecord::nationality]);
    call.describe_operation();
  }
}

// A teller who types only the document gets the customer's names and address in the arguments.
std::optional<KnownCustomer> name_unnamed_beneficiary(const TellerCall& call) {
  const TypedBeneficiary& typed = call.beneficiary;
  // Only the given names decide whether the beneficiary counts as unnamed, so a surname typed
  // alone is replaced below. Nothing is also the answer when names were typed, and
  // make_part_of_total then relies on what the record holds.
  if (!is_blank(typed.given_names.value()) || !typed.has_whole_document()) return std::nullopt;
  std::optional<KnownCustomer> known = unless_failed(find_beneficiary(call));
  if (!known) return std::nullopt;

  const CustomerRecord& customer = known->record;
  // These members refer to the caller's own arguments, which is why they can be assigned through a
  // const reference and why the screen gets the values back.
  typed.first_surname = customer[CustomerRecord::first_surname];
  typed.second_surname = customer[CustomerRecord::second_surname];
  typed.given_names = customer[CustomerRecord::given_names];
  typed.address = customer[CustomerRecord::street];

  // The block is read, changed and put back, so that the fields not named here keep what the
  // caller had in them.
  PersonBlock person = call.registration.person(Role::beneficiary);
  person.set(P::address, customer[CustomerRecord::street]);
  // The day goes first here because store_unprinted turns the birth dates of all roles to year
  // first. A date put in year first at this point would be turned once too often.
  person.set_text(P::birth_date, to_day_first(customer.text(CustomerRecord::birth_date)));
  person.set(P::occupation, known->activity[EconomicActivityRecord::description]);
  person.set(P::nationality, known->country[CountryRecord::nationality]);
  call.registration.set_person(Role::beneficiary, person);
  return known;
}

// The names are the typed ones, including those that name_unnamed_beneficiary has just filled in.
// The typed document is used only where the record has none at all.
void make_individual(const TellerCall& call) {
  RegistrationRecord& registration = call.registration;
  registration.set(R::accum_date, call.context.working_date());
  registration.set(R::accum_mark, R::kIndividual);
  call.beneficiary.copy_names_to(registration, Role::beneficiary);
  IdentityDocument& document = registration.document(Role::beneficiary);
  if (is_blank(document.text())) document = call.beneficiary.document;
}

// The beneficiary takes all three roles.
void make_part_of_total(const TellerCall& call, const std::optional<KnownCustomer>& customer) {
  RegistrationRecord& registration = call.registration;
  registration.set(R::accum_date, Date());
  registration.set(R::accum_mark, R::kAccumulated);
  // A copy, taken before the loop writes over the beneficiary along with the other roles. The
  // nationality may be a view into it, so it has to outlive the loop.
  const PersonBlock beneficiary = registration.person(Role::beneficiary);
  // A customer found in this call gives the nationality code; otherwise the beneficiary's own
  // entry is handed on to the three roles as it stands.
  const std::string_view nationality =
      customer ? customer->country[CountryRecord::nationality_code] : beneficiary[P::nationality];
  for (const Role role : kRoles) {
    // This covers the document, names and address, and the two lines below add birth date and
    // nationality. Other fields of each role, such as the occupation, are left alone.
    call.beneficiary.copy_to(registration, role);
    registration.set_text(R::of(role, P::birth_date), beneficiary.text(P::birth_date));
    registration.set(R::of(role, P::nationality), nationality);
  }
}

// Up to here the birth dates are as the screens hold them, with the day first.
Reply store_unprinted(const TellerCall& call) {
  RegistrationRecord& registration = call.registration;
  registration.set(R::account_number, call.account.value());
  for (const Role role : kRoles) {
    const auto birth_date = R::of(role, P::birth_date);
    // This changes the caller's record itself, so it must happen once per record, and after the
    // steps that still expect the day first.
    registration.set_text(birth_date, to_year_first(registration.text(birth_date)));
  }
  RegistrationRecord to_store = registration;
  // Both records are dated together, since a date given to the stored one alone would leave the
  // caller with a different key.
  date_if_undated(call.context, to_store, registration);
  return station_copy(call.context).insert(to_store);
}

// The date and the stamps are the caller's, whatever its record holds by now.
RegistrationRecord marked_as_printed(RegistrationRecord registration,
                                     const RegistrationRecord& callers) {
  // The registration is passed by value, so these marks reach the returned record and not the
  // caller's.
  registration.set(R::form_mark, R::kPrinted);
  registration.set_text(R::accum_date, callers.text(R::accum_date));
  registration.set(R::stamps, callers[R::stamps]);
  registration.set(R::stamp_mark, R::kStamped);
  return registration;
}

// Supplies the evaluation and the declaration for CashRegistration. The two are joined by
// monthly_total_, which evaluate sets through accumulate and declare reads, so the same object has
// to serve both.
class ReducedRegistration final : public CashRegistration {
 public:
  ReducedRegistration() : CashRegistration({.usage_tag = "Ovrmr02a", .name = "Ovrmr02a"}) {}

 private:
  Verdict evaluate(const TellerCall& call, const Valuation& valuation) override;
  Result<Declared> declare(const TellerCall& call, DocumentTypes& document_types,
                           bool is_joint_account) const override;
  forms::PrintJob print_job(const TellerCall& call) const override {
    return forms::PrintJob::on_station_printer(call.context, call.description());
  }

  // Whether the total has reached the threshold.
  bool accumulate(const TellerCall& call, Money monthly_threshold);

  // Of the last accumulation. The screen's next call has it printed on the declaration.
  Money monthly_total_;
};

// Sorts the operation by its amount in local currency. With thresholds of 1,000 and 10,000,
// exactly 1,000 is still left for the caller to complete, 1,001 goes into the month's total and
// exactly 10,000 is an individual registration.
Verdict ReducedRegistration::evaluate(const TellerCall& call, const Valuation& valuation) {
  if (valuation.local_amount <= valuation.lower_threshold) {
    prepare_for_caller(call);
    return Verdict::registration_due;
  }
  call.describe_operation();
  // This is the amount in the operation's own currency, whereas the comparisons use the local one.
  call.registration.set(R::transaction_amount, valuation.amount);
  call.registration.set(R::form_mark, R::kUnprinted);
  const std::optional<KnownCustomer> customer = name_unnamed_beneficiary(call);

  bool is_due = valuation.local_amount >= valuation.upper_threshold;
  if (is_due) {
    make_individual(call);
  } else {
    // accumulate searches by the institution code that describe_operation has set and the document
    // that is set here, so both must come first. The record is stored only after the sum, because
    // the sum already adds it and could otherwise meet it again in the table.
    make_part_of_total(call, customer);
    is_due = accumulate(call, valuation.monthly_threshold);
  }
  if (store_unprinted(call)) return Verdict::nothing_due;
  return is_due ? Verdict::registration_due : Verdict::none;
}

bool ReducedRegistration::accumulate(const TellerCall& call, Money monthly_threshold) {
  const MonthlyAccumulation accumulation(call.context, call.registration);
  // Kept even when the threshold is not reached, so it always belongs to the latest accumulation.
  monthly_total_ = accumulation.total();
  // A total equal to the threshold has reached it. Below it the earlier registrations stay
  // unmarked and remain open for a later sum.
  if (monthly_total_ < monthly_threshold) return false;
  accumulation.take();
  return true;
}

Result<CashRegistration::Declared> ReducedRegistration::declare(const TellerCall& call,
                                                                DocumentTypes& document_types,
                                                                bool is_joint_account) const {
  // Building the roster of an account overwrites the caller's record with each registration it
  // reads, so the one that was passed in is copied first.
  const RegistrationRecord as_passed = call.registration;
  const Result<forms::Roster> roster = is_joint_account
                                           ? roster_of_account(call, document_types)
                                           : roster_of_registration(call, document_types);
  if (!roster) return roster.error();

  forms::Particulars particulars = call.particulars();
  // The mark is read from the copy, as the caller's record may hold another registration by now.
  // The monthly total is a sum of local amounts, so the currency mark has to change along with the
  // amount.
  if (as_passed[R::accum_mark] == R::kAccumulated) {
    particulars.amount = monthly_total_;
    particulars.currency_mark = call.context.common[CommonArea::home_currency_text];
  }
  return Declared{forms::reduced_declaration(call.registration, *roster, particulars),
                  marked_as_printed(as_passed, call.registration)};
}

}  // namespace

ProgramEntry reduced_registration_program() {
  return process_entry<ReducedRegistration>("OVRMR02A", CashRegistration::argument_sizes());
}

}  // namespace vermalia::teller
