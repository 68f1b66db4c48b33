/*
 * Builds the sound state that a round of bad input starts from, and the calls that are valid on
 * it. prepare_institution generates a few customers, adds a member and a company with their loans
 * and payments, runs the February work, and then stores registrations that wait for March.
 * valid_calls has to come after it, because the exports read the last alert header from the
 * tables. Both sides use the same builders, customer numbers and transaction numbers, and that is
 * how an argument finds its stored record.
 */
#include "bad_input/institution.h"

#include "support/builders/builders.h"
#include "tables/loan_alert_records.h"

namespace vermalia::testing {
namespace {

using namespace builders;
using R = RegistrationRecord;

// The March calls ask for 1 to 31 March, so operations on this day fall inside their period.
constexpr Date kDay{20260310};
constexpr Date kToday{20260320};

// Customers 1 to 4 are generated, and the first is unusual. This one has all that they lack.
CustomerRecord member() { return customer(7); }

// Copies the bytes of each record into a string of its own, in the order given. The order must be
// that of the program's arguments, and the strings stay valid after the records are gone.
template <class... Records>
std::vector<std::string> texts_of(const Records&... records) {
  return {std::string(records.text())...};
}

// One profile in each of the sources, which are asked in turn until one has an amount.
void store_profiles(const Context& context, const LoanRecord& loan) {
  using Evaluation = CustomerEvaluationRecord;
  // The evaluation's incomes and the product's amount are zero, while each income of the
  // application is 1,000 units, so a search that meets one of the zero sources has to go on to
  // another.
  InstitutionSwitchRecord switches = profile_switches();
  switches.set(InstitutionSwitchRecord::customer_profile_switch,
               InstitutionSwitchRecord::kCustomerProfileOn);
  switches.set(InstitutionSwitchRecord::loan_profile_switch,
               InstitutionSwitchRecord::kLoanProfileOn);
  replace(context, switches);

  // The three keys come from the loan itself, so the records belong to the loan that is passed in.
  auto evaluation = with(Evaluation(), Evaluation::customer_key, loan[LoanRecord::customer_key]);
  evaluation.set(Evaluation::evaluation_number, 1);
  for (const auto income : Evaluation::incomes) evaluation.set(income, Money());
  auto means =
      with(LoanProfileRecord(), LoanProfileRecord::application_key, loan.application_key());
  for (const auto income : LoanProfileRecord::incomes) means.set(income, units(1'000));
  auto product = with(LoanProductRecord(), LoanProductRecord::product_key, loan.product_key());
  product.set(LoanProductRecord::profile_amount, Money());
  product.set(LoanProductRecord::activity_code, kActivity);
  store(context, evaluation, means, product);
  store_in(context, kProfileEntries, profile_of(member()));
}

// A payoff at a distant office, in two instalments and with a deductible charge; a payment that is
// excluded; and one on a loan that is not on file.
void store_loans(const Context& context) {
  // The payments below are built from this changed loan, not from a fresh loan_of(member()), so
  // they start from its settlement day and its office.
  const LoanRecord loan =
      with(settled_on(loan_of(member()), kDay), LoanRecord::office_code, kDistantOffice);
  const LoanMovementRecord payoff = loan_payment(loan, kDay, units(70'000), 901);
  const LoanMovementRecord net =
      with(loan_payment(loan, kDay, units(40'000), 902), LoanMovementRecord::movement_class, "08");
  const LoanMovementRecord excluded = loan_payment(loan, kDay, units(80'000), 903);
  const LoanMovementRecord granted =
      with(loan_payment(loan, kDay, units(20'000), 904), LoanMovementRecord::movement_class, "05");
  // The payoff is passed twice to make the two instalments of 70,000 units. Payment 905 is dated
  // 10 February, so it falls in the period that work_through_february monitors.
  store(context, loan, application_of(loan), charge_on(loan, units(100)), payoff, payoff, net,
        excluded, granted, loan_payment(loan, Date(20260210), units(70'000), 905),
        loan_payment(loan_of(member(), 2), kDay, units(70'000), 906));

  auto exclusion = with(ExclusionRecord(), ExclusionRecord::key_0, kInstitution);
  // The key is taken from payment 903, so the exclusion follows that payment if its day or number
  // changes.
  exclusion.set(ExclusionRecord::excluded_movement, excluded[LoanMovementRecord::movement_key]);
  exclusion.fill(ExclusionRecord::key_1_tail, '0');
  store(context, exclusion);
  store_profiles(context, loan);
}

// Every operation of the member has its own number, 911 to 915, apart from those of the loans.
// Customer 99 is named as a co-holder, but is not stored as a customer here.
void store_member(const Context& context) {
  const CustomerRecord ana = member();
  const SavingsAccountRecord account = joint_account_of(ana);
  store(context, ana, account, co_holders_of(account, {customer(2), customer(3), customer(99)}),
        contributions_of(ana), deposit(account, kDay, units(70'000), 911),
        contribution(ana, kDay, units(70'000), 912), currency_purchase(ana, kDay, units(900), 913),
        counter_payment(ana, kDay, units(900), 914), remittance(ana, kDay, units(900), 915));
  store_loans(context);
}

// Its class is scored by its tax number, and it pays its loan by transfer.
void store_company(const Context& context) {
  using Class = ClassificationRecord;
  // The code 0002 has to be the same here and in the scored class, since it is what ties the firm
  // to its score of 10.
  const CustomerRecord firm = with(company(8), CustomerRecord::classification_code, "0002");
  auto scored = with(of_institution<Class>(), Class::classification_code, "0002");
  scored.set(Class::tax_switch, 'S');
  scored.set(Class::score_with_tax_number, 10);
  store(context, firm, scored, loan_of(firm),
        with(loan_payment(loan_of(firm), kDay, units(70'000), 916),
             LoanMovementRecord::operation_class, kByTransfer));
}

// The marks are set after printed has run, so that the ones asked for are the ones that stay.
R waiting(int transaction, char accumulation_mark, char form_mark) {
  R record = printed(registration({member()}, kDay, units(70'000), transaction));
  record.set(R::accum_mark, accumulation_mark);
  record.set(R::form_mark, form_mark);
  return record;
}

// Covers the mixes of marks: transaction 921 has one registration of the member alone and one of
// three people, the station copy holds three unprinted and one printed, and the account copy has a
// printed one beside one as it was built.
void store_registrations(const Context& context) {
  store(context, waiting(921, R::kAccumulated, R::kUnprinted),
        printed(registration({member(), customer(2), customer(3)}, kDay, units(70'000), 921)));
  // One operation with more orderers than the capture system has slots for.
  for (int orderer = 11; orderer <= 19; ++orderer) {
    // The nine share customer 4 and differ in the second person, 11 to 19; none is given a
    // transaction number of its own.
    store(context, printed(registration({customer(4), customer(orderer)}, kDay, units(40'000))));
  }
  store_in(context, kStationRegistrations,
           with(waiting(920, R::kAccumulated, R::kUnprinted), R::module_code, 5),
           waiting(922, R::kAccumulated, R::kUnprinted),
           waiting(923, R::kAccumulated, R::kUnprinted),
           waiting(924, R::kAccumulated, R::kPrinted));
  write_account_copy(context, joint_account_of(member()),
                     {waiting(925, R::kAccumulated, R::kPrinted),
                      registration({customer(2), member()}, kDay, units(70'000), 926)});
}

// The programs are called directly with sound arguments, and these are copies, so whatever a
// program writes into them is dropped. The deposit has to be stored before OVRMR03R is called,
// because that call names the same number, 931.
void work_through_february(const Context& context) {
  const auto call = [&](std::string_view program, auto... arguments) {
    context.unit.find(program)(context.common, arguments...);
  };
  monitor_loans(context, Date(20260201), Date(20260228));
  scan_period(context, Date(20260201), Date(20260228));
  call("OVRMR08AI", member());
  // These programs take the day first, so this is 1 to 28 February, the same period as in the two
  // calls above.
  call("OVRMT02A", Chars<8>("01022026"), Chars<8>("28022026"));
  cash_deposit({customer(2)}, kToday, units(40'000), 931).store_with_register_form(context);
  call("OVRMR03R", caller_operation(kLoanPayment, 931));
}

// The counter is raised before use, so the numbers follow the order of the calls to next: foreign
// is 941, payment 942, monthly 943, disbursement 944, and the one for customer 99 in the returned
// list 945. A new operation in between shifts those after it.
std::vector<TellerOperation> teller_operations() {
  auto next = [transaction = 940](const Participants& people, int64_t amount) mutable {
    return cash_deposit(people, kToday, units(amount), ++transaction);
  };
  TellerOperation foreign = next({customer(2), customer(3), member()}, 20'000);
  foreign.use_foreign_currency();
  foreign.type = operation_type(kCurrencyPurchase);
  // The amount is 500 units while each loan part is 900, so the parts do not add up to the amount.
  TellerOperation payment = next({customer(99), customer(3)}, 500);
  payment.type = operation_type(kLoanPayment);
  for (const auto part : teller::MovementRecord::loan_parts) payment.movement.set(part, units(900));
  TellerOperation monthly = next({member()}, 30'000);
  monthly.registration.set(R::accum_mark, R::kAccumulated);
  // Leaves out what the others have: it has no given names and only a default operation date, and
  // its amount is also put in the second amount field.
  TellerOperation disbursement = next({customer(2)}, 40'000);
  disbursement.given_names = "";
  disbursement.type = with(operation_type(kLoanPayment), OperationTypeRecord::subtype, "05");
  disbursement.movement.set(teller::MovementRecord::second_amount, units(40'000));
  disbursement.registration.set(R::operation_date, Date());
  disbursement.registration.set(R::reported_operation_type, 99);
  return {monthly, next({customer(99)}, 0), foreign, payment, disbursement};
}

// Each operation gives six calls: two programs in two modes, then OVRMR05 and OVRMR15. With five
// operations that makes 30, each with its own copy of the texts, so damage to one does not reach
// another.
void add_teller_calls(std::vector<Call>& calls, const TellerOperation& at) {
  const teller::VerdictArgument result;
  for (const std::string_view program : {"OVRMR02", "OVRMR02A"}) {
    for (const std::string_view mode : {"00", "90"}) {
      calls.push_back({program, texts_of(at.movement, at.type, at.currency, at.registration,
                                         at.document_type, at.document_number, at.first_surname,
                                         at.second_surname, at.given_names, at.address, at.account,
                                         result, teller::ModeArgument(mode), at.threshold_group)});
    }
  }
  calls.push_back({"OVRMR05", texts_of(at.movement, at.type, at.currency, at.registration,
                                       at.account, result)});
  calls.push_back({"OVRMR15", texts_of(at.registration, teller::person_selector(Role::orderer))});
}

void add_exports(std::vector<Call>& calls, const Context& context) {
  const auto add = [&](std::string_view program, std::vector<std::string> arguments) {
    // The report parameters go in front of every export, so the lists below start at the second
    // argument.
    arguments.emplace(arguments.begin(), report_parameters().text());
    calls.push_back({program, arguments, R"(\qort\exportar)"});
  };
  AlertHeaderRecord alert;
  // Needs at least one alert header, which the February work has to have left in the table.
  require(Table<AlertHeaderRecord>(context, kAlertHeaders).get_last(alert));
  add("OVRMR06", {"20260301", "20260331", "20260331", "", ""});
  add("OVRMR11", {"20260301", "20260331", "20260331"});
  add("OVRMR09", {std::string(alert.text()), "", "", ""});
  const std::string reasons(3000, 'x');
  add("OVRMR10", {std::string(suspicious_case(member(), reasons).text()), "", "", "20260331"});
  add("OVRMR12",
      {std::string(coded_suspicious_case(member(), "001", reasons).text()), "", "", "20260331"});
}

}  // namespace

// The member and the company come before the February work, which is called with the member and
// monitors a loan payment of theirs.
void prepare_institution(const Context& context) {
  generate(context, {.customers = 4, .movements = 16, .registrations = 4, .months = 2});
  store_member(context);
  store_company(context);
  work_through_february(context);
  store_registrations(context);
}

std::vector<Call> valid_calls(const Context& context) {
  constexpr std::string_view kCurrentFolder = ".";
  // Has the day and number of the stored payoff, 901, but a zero amount, so it agrees with that
  // record only in part.
  const LoanMovementRecord payoff = loan_payment(loan_of(member()), kDay, Money(), 901);
  std::vector<Call> calls{
      {"OVRMR01",
       texts_of(Chars<8>("OVRMA05"), Chars<8>("OVRMA05"), Chars<42>(R"(C:\QORT\NEW.DAT)"),
                BinaryWord(kFormCounterFile.record_length), BinaryWord(4096), Chars<2>())}};
  for (const TellerOperation& operation : teller_operations()) add_teller_calls(calls, operation);
  // Numbers 951 to 953 are used nowhere else, so these operations do not meet a stored one. The
  // OVRMR programs take their dates year first and the OVRMT programs day first: 20260301 and
  // 01032026 are both 1 March.
  calls.insert(
      calls.end(),
      {{"OVRMR03R", texts_of(deposit_into(joint_account_of(member()), 951))},
       {"OVRMR03RA", texts_of(deposit_into(joint_account_of(member()), 952))},
       {"OVRMR03R", texts_of(caller_operation(kLoanPayment, 953))},
       {"OVRMR07", {"20260301", "20260331", "R", std::string(payoff.text())}, kCurrentFolder},
       {"OVRMR07", {"20260301", "20260331", "T", ""}, kCurrentFolder},
       {"OVRMR14", {"20260301", "20260331", "T", ""}, kCurrentFolder},
       {"OVRMR08"},
       {"OVRMR08A"},
       {"OVRMR08AI", texts_of(member())},
       {"OVRMT02A", {"01032026", "31032026"}, R"(\qort\textos\*)"},
       {"OVRMT02", {"10032026", "10032026"}, R"(\qort\textos\*)"},
       {"OVRMT28A", {"01032026", "31032026", "", ""}, R"(\qort\sucave)"},
       {"OVRMT51A", {"01032026", "31032026", "", ""}, R"(\qort\sucave)"}});
  add_exports(calls, context);
  return calls;
}

}  // namespace vermalia::testing
