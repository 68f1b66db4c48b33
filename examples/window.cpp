// Cash at the teller's window. A deposit is registered from 35,000.00; the registration waits in
// the teller's own copy until the operation is booked and a transfer moves it into the file.
#include "account.h"
#include "month.h"
#include "vermalia/vermalia.h"

namespace example {
namespace {

using R = RegistrationRecord;

constexpr std::string_view kEvaluate = "00";
constexpr std::string_view kPrintAndStore = "90";

// What the teller's screen holds for a cash deposit on that day.
TellerOperation deposit_screen(Institution& institution, const Participants& participants, Date day,
                               Money amount, int transaction) {
  institution.choose("DEPOSITOS", day);
  return cash_deposit(participants, day, amount, transaction);
}

// `OVRMR02` and `OVRMR02A` take the same arguments. Gives the result.
std::string call_registration(decltype(&OVRMR02) program, Institution& institution,
                              TellerOperation& screen, std::string_view mode_code) {
  Chars<2> result;
  Chars<2> mode(mode_code);
  called(program(&institution.common, &screen.movement, &screen.type, &screen.currency,
                 &screen.registration, &screen.document_type, &screen.document_number,
                 &screen.first_surname, &screen.second_surname, &screen.given_names,
                 &screen.address, &screen.account, &result, &mode, &screen.threshold_group));
  return std::string(result.value());
}

// Records hold birth dates as YYYYMMDD, but `OVRMR02A` and `OVRMR05` take them as they are typed.
void put_birth_dates_day_first(RegistrationRecord& registration) {
  for (const Role role : kRoles) {
    const auto birth_date = R::of(role, PersonBlock::birth_date);
    registration.set_text(birth_date, to_day_first(registration.text(birth_date)));
  }
}

// The savings module books the deposit on the holder's account, as the teller completes it.
void book_deposit(Institution& institution, const CustomerRecord& holder,
                  const RegistrationRecord& registered) {
  institution.book(deposit(account_of(holder), registered[R::operation_date],
                           registered[R::transaction_amount],
                           static_cast<int>(registered[R::transaction_number])));
}

// Once the deposit is booked, its registrations move into the registration file.
void book_and_transfer(decltype(&OVRMR03R) transfer, Institution& institution,
                       const CustomerRecord& holder, const RegistrationRecord& registered) {
  book_deposit(institution, holder, registered);
  auto operation =
      deposit_into(account_of(holder), static_cast<int>(registered[R::transaction_number]));
  called(transfer(&institution.common, &operation));
}

void small_deposit(Institution& institution) {
  TellerOperation screen =
      deposit_screen(institution, {institution.ana}, march(3), units(500), 101);
  expect("a deposit of 500.00", call_registration(OVRMR02, institution, screen, kEvaluate), "00");
  book_deposit(institution, institution.ana, screen.registration);
  tell("OVRMR02", "3 March: Ana deposits 500.00, which needs no registration.");
}

void deposit_with_full_declaration(Institution& institution) {
  TellerOperation screen =
      deposit_screen(institution, {institution.ana}, march(5), units(40'000), 102);
  // The result "01" asks the teller to complete the record, and to have it printed and stored.
  expect("a deposit of 40,000.00", call_registration(OVRMR02, institution, screen, kEvaluate),
         "01");
  cast(screen.registration, Role::beneficiary, institution.ana);
  call_registration(OVRMR02, institution, screen, kPrintAndStore);

  tell("OVRMR02", "5 March: Ana deposits 40,000.00, and signs the full declaration.");
  show("printed/00000001.txt", 87, "40,000.00");

  book_and_transfer(OVRMR03R, institution, institution.ana, screen.registration);
  tell("OVRMR03R", "Her registration is transferred, and the person register now knows her.");
}

void recall_performer(Institution& institution, RegistrationRecord& registration) {
  registration.set_person(Role::performer, PersonBlock());  // the teller types only the document
  Chars<32> performer("1");
  called(OVRMR15(&institution.common, &registration, &performer));
  expect("the performer's surname",
         trim(registration[R::of(Role::performer, PersonBlock::first_surname)]), "HUERTAL");
}

void deposit_with_reduced_declaration(Institution& institution) {
  TellerOperation screen =
      deposit_screen(institution, {.performer = institution.ana, .orderer = institution.luis},
                     march(12), units(70'000), 103);
  recall_performer(institution, screen.registration);
  tell("OVRMR15", "12 March: Ana is back, and her document is enough to fill in her details.");

  put_birth_dates_day_first(screen.registration);
  // This program stores the registration at once, and so answers that nothing is left to do.
  expect("a deposit of 70,000.00", call_registration(OVRMR02A, institution, screen, kEvaluate),
         "00");
  call_registration(OVRMR02A, institution, screen, kPrintAndStore);

  tell("OVRMR02A", "She pays in 70,000.00 for Luis, and signs the reduced declaration.");
  show("printed/00000002.txt", 56, "70,000.00");

  book_and_transfer(OVRMR03RA, institution, institution.luis, screen.registration);
  tell("OVRMR03RA", "That registration is transferred as it is.");
}

void deposit_with_register_form(Institution& institution) {
  TellerOperation screen =
      deposit_screen(institution, {institution.rosa}, march(18), units(800), 104);
  put_birth_dates_day_first(screen.registration);
  Chars<2> result;
  called(OVRMR05(&institution.common, &screen.movement, &screen.type, &screen.currency,
                 &screen.registration, &screen.account, &result));

  tell("OVRMR05", "18 March: the teller chooses to register Rosa's deposit of 800.00.");
  show("printed/00000003.txt", 19, "800.00");

  book_and_transfer(OVRMR03R, institution, institution.rosa, screen.registration);
}

}  // namespace

void serve_the_window(Institution& institution) {
  heading("At the window");
  small_deposit(institution);
  deposit_with_full_declaration(institution);
  deposit_with_reduced_declaration(institution);
  deposit_with_register_form(institution);
  institution.expect_no_error();

  const auto registrations = institution.records_of<R>(kRegistrations);
  Money total;
  for (const R& registration : registrations) total += registration[R::local_amount];
  expect("registrations", registrations.size(), 3U);
  expect("their total", total, units(40'000 + 70'000 + 800));
  tell("OVRMR03R", "The registration file now holds 3 registrations, of 110,800.00 in all.");
}

}  // namespace example
