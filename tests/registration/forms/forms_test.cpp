// Every form against its golden file. In the "widest" ones each text fills its field with dots.
#include "registration/forms/declaration.h"
#include "registration/teller_window.h"
#include "support/golden.h"

namespace vermalia::testing {
namespace {

using teller::MovementRecord;

// The dots alone are as many as the field is wide, so the value reaches the field's end however
// short the text is. What goes beyond the width is left to set_text.
template <size_t Size, class Encoding>
void widen(Record<Size>& record, Field<Size, Encoding> field, std::string_view text) {
  record.set_text(field, concat(text, std::string(Encoding::kWidth, '.')));
}

// Each test alters the one deposit, prints it and compares the whole text with a golden file.
// Nothing is checked field by field, so a change in layout shows up as a different file.
class FormsTest : public TellerWindow {
 protected:
  // R::of turns a person's field into its place within the registration for that role, so one list
  // of person fields serves each role.
  void set(Role role, auto field, std::string_view text) {
    registration.set_text(R::of(role, field), text);
  }

  void widen_beneficiary() {
    P person = registration.person(Role::beneficiary);
    widen(person, P::first_surname, "FIRST");
    widen(person, P::second_surname, "SECOND");
    widen(person, P::given_names, "GIVEN");
    widen(person, P::address, "ADDRESS");
    widen(person, P::address_number, "number");
    widen(person, P::phone, "phone");
    widen(person, P::occupation, "occupation");
    widen(person, P::nationality, "nationality");
    widen(person, P::economic_activity, "activity");
    widen(person, P::position_held, "position");
    widen(person, P::exposed_person_name, "politician");
    // The person is a copy, so the widened fields count only once they are put back. The document
    // below is changed in place and needs no such step.
    registration.set_person(Role::beneficiary, person);
    registration.document(Role::beneficiary).set(IdentityDocument::type, kTaxCard);
    widen(registration.document(Role::beneficiary), IdentityDocument::number, "NUMBER");
  }

  // Also in the foreign currency, early on 5 March, and with an orderer of no known document type.
  void widen_everything() {
    widen_beneficiary();
    widen(user.common(), CommonArea::heading_name, "heading");
    widen(user.common(), CommonArea::company_name, "company");
    widen(deposit.movement, MovementRecord::office_name, "office");
    widen(deposit.type, OperationTypeRecord::description, "type");
    widen(registration, R::operation_type_description, "stored type");
    widen(registration, R::operation_type_text, "operation");
    widen(registration, R::other_description, "channel");
    widen(registration, R::funds_type_text, "funds");
    widen(registration, R::account_number, "stored account");
    // This is a plain string with no field to take a width from, so it is filled by hand to 28
    // characters.
    deposit.account = concat("account", std::string(21, '.'));
    deposit.movement.set(MovementRecord::transaction_number, "100000");
    deposit.use_foreign_currency();
    deposit.currency.set(teller::CurrencyGroup::mark, "EXT$");
    // Fifteen digits, as many as the amount has in the registration, so no leading zero is left to
    // suppress.
    registration.set(R::transaction_amount, cents(123'456'789'012'345));
    registration.document(Role::orderer).set(IdentityDocument::type, "9");
    user.common().set(CommonArea::working_date, Date(20260305));
    // 09:05:07, so that hour, minute and second each have a leading zero, as the day and the month
    // do.
    installation.now.time = Time(9050700);
  }

  void expect_printed(std::string_view name) {
    // The list must hold exactly one job, so a second or a missing one fails as surely as a wrong
    // text.
    EXPECT_THAT(installation.print_jobs(), ElementsAre(golden(concat("forms/", name, ".txt"))));
  }

  TellerOperation deposit = cash_deposit({ana, luis, rosa}, kToday, units(40'000), 1234);
  // This refers into the deposit, which must therefore be declared first. What a test sets here is
  // what the deposit prints.
  R& registration = deposit.registration;
};

TEST_F(FormsTest, FullDeclaration) {
  // None of these shows while the operation is national, direct and free of politics.
  registration.set(R::origin_country_code, "0002");
  registration.set(R::destination_country_code, "0001");
  registration.set(R::involved_entity_code, 4711);
  set(Role::orderer, P::exposed_person_name, "UN MINISTRO");
  set(Role::orderer, P::relationship_code, "01");
  set(Role::orderer, P::exposed_person_active, "S");
  set(Role::performer, P::given_names, "Ana");
  deposit.print_only(context);
  expect_printed("full_declaration");
}

TEST_F(FormsTest, FullDeclarationAtItsWidestWithUnknownCodes) {
  widen_everything();
  // Takes back one step of widen_everything and so has to come after it. Of the two accounts, just
  // the registration's own "stored account" is left.
  deposit.account = "";
  deposit.type.set(OperationTypeRecord::operation_class, '7');
  registration.set(R::funds_origin_code, 99);
  registration.set(R::operation_scope, '2');
  registration.set(R::origin_country_code, "0002");
  registration.set(R::destination_country_code, "0099");
  registration.set(R::intermediation_flag, '1');
  registration.set(R::involved_entity_code, 4711);
  registration.set(R::channel_code, '2');
  set(Role::performer, P::exposed_person_flag, " ");
  set(Role::performer, P::exposed_person_name, "UN MINISTRO");
  set(Role::performer, P::relationship_code, "17");
  set(Role::orderer, P::person_type_code, "0000042");
  set(Role::orderer, P::location_code_1, "0099");
  set(Role::beneficiary, P::exposed_person_flag, "S");
  set(Role::beneficiary, P::relationship_code, "32");
  set(Role::beneficiary, P::exposed_person_active, "S");
  deposit.print_only(context);
  expect_printed("full_declaration_widest");
}

TEST_F(FormsTest, ReducedDeclaration) {
  store(context, account_of(rosa));
  // The deposit comes with the full form chosen, as the two tests above rely on, so the reduced
  // one has to be asked for.
  deposit.program = kReduced;
  deposit.print_only(context);
  expect_printed("reduced_declaration");
}

TEST_F(FormsTest, ReducedDeclarationAtItsWidest) {
  widen_everything();
  deposit.program = kReduced;
  deposit.print_only(context);
  expect_printed("reduced_declaration_widest");
}

TEST_F(FormsTest, JointDeclarationListsEachPersonOnceInEachRole) {
  const SavingsAccountRecord account = joint_account_of(rosa);
  store(context, account);
  // The same three people as in the first registration, but with the performer's given names
  // spelled differently. The new spelling must not bring in another person.
  R repeated = builders::registration({ana, luis, rosa}, kToday, units(200), 2);
  repeated.set(R::of(Role::performer, P::given_names), "A LATER SPELLING");
  // The third registration swaps ana and luis, so each of them appears in two roles and has to be
  // listed once in both. Rosa keeps one role throughout and is listed once.
  write_account_copy(context, account,
                     {builders::registration({ana, luis, rosa}, kToday, units(100), 1), repeated,
                      builders::registration({luis, ana, rosa}, kToday, units(300), 3)});
  deposit.program = kReduced;
  deposit.print_only(context);
  expect_printed("joint_declaration");
  // Printing reads the copy but leaves its two files in place.
  EXPECT_THAT(installation.work_files(), ElementsAre("00000001000100100100000000091ovrma01.dat",
                                                     "00000001000100100100000000091ovrma01.idx"));
}

// The parameter is the printer kind: a blank gives the page and '5' the ticket, each with golden
// files of its own.
class RegisterFormTest : public FormsTest, public ::testing::WithParamInterface<char> {
 protected:
  RegisterFormTest() {
    user.common().set(CommonArea::printer_kind, GetParam());
    // Day first: 15 June 1980.
    for (const Role role : kRoles) set(role, P::birth_date, "15061980");
  }

  // Nothing ends the job, so the ticket's two copies are one.
  void expect_form(std::string_view variant) {
    deposit.store_with_register_form(context);
    if (GetParam() == ' ') return expect_printed(concat("register_page", variant));
    const std::string ticket = golden(concat("forms/register_ticket", variant, ".txt"));
    EXPECT_THAT(installation.print_jobs(), ElementsAre(ticket + ticket));
  }
};

TEST_P(RegisterFormTest, OfADeposit) { expect_form(""); }

TEST_P(RegisterFormTest, AtItsWidest) {
  widen_everything();
  set(Role::performer, P::birth_date, "01021975");
  expect_form("_widest");
}

TEST_P(RegisterFormTest, OfAMonthlyTotalWithoutAccountOrNumber) {
  // A total has no single movement behind it, so the account is empty and the transaction number
  // all zeros. The local amount of 140,000 is the deposit's 40,000 times 3.5.
  deposit.use_foreign_currency();
  deposit.account = "";
  deposit.movement.fill(MovementRecord::transaction_number, '0');
  registration.set(R::accum_mark, 'A');
  registration.set(R::local_amount, units(140'000));
  expect_form("_accumulated");
}

// The kinds are spelled out because a blank isn't allowed in a test's name.
INSTANTIATE_TEST_SUITE_P(PageAndTicket, RegisterFormTest, ::testing::Values(' ', '5'),
                         [](const auto& kind) { return kind.param == ' ' ? "Page" : "Ticket"; });

TEST(SignerName, IsCentredUntilItFillsTheLine) {
  const std::string a40(40, 'A');
  // The expected margin is half of what the name leaves of 59 characters, rounded down: 14
  // characters give 22 spaces, 57 give one, 59 and 60 give none. An empty second surname still
  // leaves its separator, hence the two spaces before ANA. Given names stop at a double space,
  // which drops MARIA, while the single spaces in DE LA CRUZ stay. In the last case 40 characters,
  // a space and 20 more fill the line, and the rest is cut.
  const struct {
    std::string first, second, given, expected;
  } cases[] = {
      {"PEREZ", "RUIZ", "ANA", std::string(22, ' ') + "PEREZ RUIZ ANA"},
      {"DE LA CRUZ", "", "ANA  MARIA", std::string(22, ' ') + "DE LA CRUZ  ANA"},
      {a40, "BBBBBBBBBB", "CCCCC", " " + a40 + " BBBBBBBBBB CCCCC"},
      {a40, "BBBBBBBBBB", "CCCCCCC", a40 + " BBBBBBBBBB CCCCCCC"},
      {a40, "BBBBBBBBBB", "CCCCCCCC", a40 + " BBBBBBBBBB CCCCCCCC"},
      {a40, a40, a40, a40 + " " + std::string(20, 'A')},
  };
  for (const auto& [first, second, given, expected] : cases) {
    P person;
    person.set(P::first_surname, first);
    person.set(P::second_surname, second);
    person.set(P::given_names, given);
    // The result has 61 characters whatever the name, so the expectation is padded to the same
    // width.
    EXPECT_EQ(forms::signer_name(person), padded(expected, 61));
  }
}

}  // namespace
}  // namespace vermalia::testing
