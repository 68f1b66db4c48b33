// Which movements are unusual, and why.
#include "monitoring/scan/scan_fixture.h"

namespace vermalia::testing {
namespace {

using Loan = LoanMovementRecord;

// The indicators of each case that are set, with amounts in cents.
Texts findings(Scene& scene) {
  // Each call runs another scan and then returns the cases of all scans so far, so a second call
  // on the same scene tests a rerun.
  scene.scan();
  EXPECT_FALSE(scene.is_flagged());
  Texts all;
  for (const AlertRecord& alert : scene.alerts()) {
    std::string text;
    const auto show = [&](std::string_view name, int64_t number) {
      // An indicator that is zero was not raised and leaves no text. A case without any indicator
      // would therefore show up as an empty string, which differs from having no case.
      if (number != 0) text += concat(name, '=', std::to_string(number), ' ');
    };
    show("profile", alert[AlertRecord::profile_total].cents());
    show("first", alert[AlertRecord::look_back_total].cents());
    show("days", alert[AlertRecord::look_back_days]);
    // Just the home locality is recognised here. A case raised for another locality has to be read
    // from the alert itself.
    if (alert[AlertRecord::customer_locality] == kHomeLocality) text += "locality ";
    show("payment", alert[AlertRecord::payment_total].cents());
    show("second", alert[AlertRecord::split_total].cents());
    show("days", alert[AlertRecord::split_days]);
    show("payoff", alert[AlertRecord::payoff_days]);
    all.emplace_back(trim(text));
  }
  return all;
}

// An empty finding stands for no case at all, not for a case with an empty text.
Texts none_or(std::string_view finding) {
  return finding.empty() ? Texts() : Texts{std::string(finding)};
}

// From 10 March back, the windows start on 10 December (90 days) and 10 September (181 days).
TEST(ScanRules, TheProfileLimitIsCutToCentsAndMustBeExceeded) {
  // The limit is one and a half times the profile: 100.01 gives 150.015, cut to 150.01. A
  // contribution of exactly 150.01 passes and one of 150.02 does not. Rounding up would set the
  // limit at 150.02 and the second row would find nothing.
  for (const auto& [cents, expected] : std::vector<std::pair<int, std::string_view>>{
           {15'001, ""}, {15'002, "profile=15002 first=15002 days=90"}}) {
    Scene scene;
    const CustomerRecord luis = customer(8);
    scene.add(luis, profile_of(luis, Money::from_cents(10'001)),
              contribution(luis, kDay, Money::from_cents(cents)));
    EXPECT_EQ(findings(scene), none_or(expected));
  }
}

// Loans are caught from 4,999.01, one unit below their 5,000, and the minus sign of the savings
// threshold is ignored. The low locality threshold must not be mistaken for the payment threshold
// of contributions. The 181-day window follows the same limits, so each payment found also shows
// as "second".
TEST(ScanRules, EachModuleHasItsOwnPaymentThresholdAndThatOfLoansIsLowered) {
  Parameters parameters = scan_parameters();
  parameters.set(Parameters::loans.payment_threshold, units(5'000));
  parameters.set(Parameters::savings.payment_threshold, units(-6'000));
  parameters.set(Parameters::contributions.payment_threshold, units(7'000));
  parameters.set(Parameters::contributions.locality_threshold, units(100));
  Scene scene(parameters);
  for (const int number : {1, 2}) {
    // The first round pays exactly the limit of each module and must find nothing; the second adds
    // a cent and must find all three.
    const Money excess = number == 1 ? Money() : kCent;
    // Separate customers keep the windows apart. With one customer, the payments of the three
    // modules would add up.
    const CustomerRecord borrower = customer(10 + number);
    const CustomerRecord saver = customer(20 + number);
    const CustomerRecord member = customer(30 + number);
    scene.add(borrower, saver, member, profile_of(borrower), profile_of(saver), profile_of(member),
              loan_of(borrower), account_of(saver),
              loan_payment(loan_of(borrower), kDay, units(4'999) + excess),
              deposit(account_of(saver), kDay, units(6'000) + excess),
              contribution(member, kDay, units(7'000) + excess));
  }
  EXPECT_THAT(findings(scene), ElementsAre("payment=499901 second=499901 days=181",
                                           "payment=600001 second=600001 days=181",
                                           "payment=700001 second=700001 days=181"));
}

TEST(ScanRules, AWindowRunsFromItsFirstDayToTheMovementsAndMustExceedItsLimit) {
  struct Row {
    int day;
    int cents;
    std::string_view expected;
  };
  // The deposit adds 100 to each sum. The 181-day window must exceed 50,000, so 49,900.00 is not
  // enough and 49,900.01 is. The 90-day window must exceed 60,000 in the same way. The rows for 9
  // September and 11 March lie one day outside and count for nothing, however large. A remittance
  // raises no case itself, so any finding belongs to the deposit.
  for (const Row& row :
       std::vector<Row>{{20250909, 7'000'000, ""},
                        {20250910, 4'990'000, ""},
                        {20250910, 4'990'001, "second=5000001 days=181"},
                        {20251209, 5'990'001, "second=6000001 days=181"},
                        {20251210, 5'990'000, "second=6000000 days=181"},
                        {20251210, 5'990'001, "first=6000001 days=90 second=6000001 days=181"},
                        {20260310, 4'990'001, "second=5000001 days=181"},
                        {20260311, 7'000'000, ""}}) {
    Scene scene;
    scene.add(deposit(scene.account, kDay, units(100)),
              remittance(scene.ana, Date(row.day), Money::from_cents(row.cents)));
    EXPECT_EQ(findings(scene), none_or(row.expected)) << row.day << ' ' << row.cents;
  }
}

TEST(ScanRules, AllSixteenAmountsCountButOnlyCashOperationsCountInAWindow) {
  Scene scene;
  // The first and the last of the sixteen amounts make 55,000, above the 50,000 allowed. Had the
  // transfer of February counted, the window would hold 125,000 and the 90-day limit would be
  // passed too.
  Loan payment = loan_payment(scene.loan, kDay, units(30'000));
  payment.group(Loan::amounts).set(MovementAmounts::amounts[15], units(25'000));
  scene.add(payment, with(loan_payment(scene.loan, Date(20260210), kUnusual),
                          Loan::operation_type_code, kLoanPaymentByTransfer));
  EXPECT_THAT(findings(scene), ElementsAre("payment=5500000 second=5500000 days=181"));
}

TEST(ScanRules, SavingsAreCheckedAtTheOfficesOfTheAccountAndOfTheMovement) {
  struct Row {
    std::string_view account_office;
    std::string_view movement_office;
    Money amount;
    char locality_switch;
    std::string_view expected;
  };
  const Money above = kLocalityThreshold + kCent;
  // One distant office is enough, whether it is the account's or the movement's. Office 777, which
  // this test does not add, counts as distant. Capital N alone turns the check off: a small n or a
  // blank leaves it on. The amount must exceed the threshold, so the last row finds nothing.
  for (const Row& row : std::vector<Row>{{"001", "001", above, 'S', ""},
                                         {"009", "001", above, 'S', "locality"},
                                         {"001", "009", above, 'n', "locality"},
                                         {"001", "777", above, ' ', "locality"},
                                         {"001", "002", above, 'S', ""},
                                         {"009", "009", above, 'N', ""},
                                         {"009", "009", kLocalityThreshold, 'S', ""}}) {
    Scene scene(
        with(scan_parameters(), Parameters::savings.locality_check_switch, row.locality_switch));
    const auto account =
        with(account_of(scene.ana, 2), SavingsAccountRecord::office_code, row.account_office);
    scene.add(office("002", "0015000199999999"), account,
              with(deposit(account, kDay, row.amount), SavingsMovementRecord::office_code,
                   row.movement_office));
    EXPECT_EQ(findings(scene), none_or(row.expected)) << row.account_office << row.movement_office;
  }
}

TEST(ScanRules, ALoanMovementsOfficeIsCheckedUnlessItsLoanBelongsToOffice000) {
  for (const auto& [loan_office, expected] :
       std::vector<std::pair<std::string_view, std::string_view>>{
           {"001", "locality"}, {"000", ""}, {"", "locality"}}) {
    Scene scene;
    const auto loan = with(loan_of(scene.ana, 2), LoanRecord::office_code, loan_office);
    // With an empty office the loan is not stored, and the movement refers to a loan that cannot
    // be found. Its own office is checked all the same.
    if (!loan_office.empty()) scene.add(loan);
    scene.add(with(loan_payment(loan, kDay, units(11'000)), Loan::office_code, kDistantOffice));
    EXPECT_EQ(findings(scene), none_or(expected)) << loan_office;
  }
}

TEST(ScanRules, AContributionIsCheckedAtOffice000Alone) {
  Scene scene;
  const auto from_afar = with(customer(8), CustomerRecord::locality, kDistantLocality);
  // Both contributions are made at the distant office, yet only the member who lives far away gets
  // a case. The office of the movement therefore plays no part.
  for (const CustomerRecord& member : {scene.ana, from_afar}) {
    scene.add(with(contribution(member, kDay, units(11'000)),
                   ContributionMovementRecord::office_code, kDistantOffice));
  }
  scene.add(from_afar, profile_of(from_afar));
  // The function findings() would leave this locality out, so the alert is read directly.
  scene.scan();
  ASSERT_THAT(scene.alerts(), SizeIs(1));
  EXPECT_EQ(scene.alerts()[0][AlertRecord::customer_locality], kDistantLocality);
}

// The term is 360 days, of which half may be left.
TEST(ScanRules, ASettlementIsEarlyWithMoreThanTheAllowedShareOfTheTermLeft) {
  struct Row {
    int days_left;
    Money amount;
    Date settled;
    std::string_view expected;
  };
  // Half of 360 days is 180, so 181 days left are too many and 180 are not. Unlike the other
  // limits, the amount of 10,000 need only be reached: a cent less finds nothing. The loan must
  // also have been settled on the very day of the movement.
  for (const Row& row : std::vector<Row>{{181, units(10'000), kDay, "payoff=181"},
                                         {180, units(10'000), kDay, ""},
                                         {181, units(10'000) - kCent, kDay, ""},
                                         {181, units(10'000), Date(20260311), ""}}) {
    Scene scene;
    LoanRecord loan = settled_on(loan_of(scene.ana, 2), row.settled);
    loan.set(LoanRecord::maturity_date, kDay.plus_days(row.days_left).value());
    // With 181 days left the loan starts 179 days before the movement, which keeps the term at 360
    // in each row.
    loan.set(LoanRecord::start_date, kDay.plus_days(row.days_left - 360).value());
    scene.add(loan, loan_payment(loan, kDay, row.amount));
    EXPECT_EQ(findings(scene), none_or(row.expected));
  }
}

TEST(ScanRules, NothingOfAnEarlierLoanReachesAnUnknownLoanOrAnotherModule) {
  Scene scene;
  const auto settled =
      with(settled_on(loan_of(scene.ana, 2), kDay), LoanRecord::currency_code, "123");
  // The second payment belongs to a loan that is not stored and comes right after the settled one,
  // so values left over from that loan would show in its case. The third belongs to the settled
  // loan again but falls a day after the settlement, hence its code without payoff days.
  scene.add(settled, loan_payment(settled, kDay, kUnusual, 1),
            loan_payment(loan_of(scene.ana, 3), kDay, kUnusual, 2),
            loan_payment(settled, Date(20260311), kUnusual),
            deposit(scene.account, Date(20260312), kUnusual));
  scene.scan();
  Texts found;
  for (const AlertRecord& alert : scene.alerts()) {
    found.push_back(
        concat(alert[AlertRecord::loan_code], ' ', alert.text(AlertRecord::payoff_days)));
  }
  EXPECT_THAT(found, ElementsAre("123 0676", "000 0000", "123 0000", "000 0000"));
}

TEST(ScanRules, TheLoanProfileIsThatOfTheCustomersFirstLoanMovementInThePeriod) {
  Scene scene;
  Table<InstitutionSwitchRecord> table(scene.user.context(), kInstitutionSwitches);
  InstitutionSwitchRecord switches = profile_switches();
  // The stored record is read first so that its other switches keep their values when it is
  // written back.
  require(table.get_equal(switches));
  switches.set(InstitutionSwitchRecord::loan_profile_switch, 'B');
  require(table.update(switches));

  const LoanRecord second = loan_of(scene.ana, 2);
  LoanProfileRecord profile;
  profile.set(LoanProfileRecord::application_key, second.application_key());
  profile.set(LoanProfileRecord::incomes[0], units(100));
  const CustomerRecord luis = customer(8);
  // The first loan movement of the period is the one on the second loan, whose income of 100 gives
  // a limit of 150. On 1 March the window holds 10 + 141 = 151 and exceeds it. The refund of 20 a
  // day later brings the sum down to 131, and the last payment to 136, so no other case follows.
  scene.add(second, profile, loan_payment(scene.loan, Date(20260201), units(10)),
            contribution(scene.ana, Date(20260301), units(141)),
            loan_payment(second, Date(20260302), units(-20)),
            loan_payment(scene.loan, Date(20260303), units(5)), luis, profile_of(luis),
            contribution(luis, kDay, units(200)));
  EXPECT_THAT(findings(scene), ElementsAre("first=15100 days=90"));
}

TEST(ScanRules, OnlyAGroupsFirstMovementWithoutACaseIsEvaluated) {
  Scene scene;
  const SavingsAccountRecord second = account_of(scene.ana, 2);
  scene.add(second, deposit(second, kDay, units(55'000)),
            deposit(scene.account, kDay, units(1'000)));
  // The deposit of 1,000 comes first in the group although it was added last: the case shows no
  // "payment", which 55,000 would have raised. Both deposits count in its window.
  EXPECT_THAT(findings(scene), ElementsAre("second=5600000 days=181"));
  // The first case now exists, so the second scan moves on to the deposit of 55,000. The third
  // finds no movement without a case and changes nothing.
  const auto both =
      ElementsAre("second=5600000 days=181", "payment=5500000 second=5600000 days=181");
  EXPECT_THAT(findings(scene), both);
  EXPECT_THAT(findings(scene), both);
}

TEST(ScanRules, ExemptCustomersAndTheOtherModulesRaiseNoCase) {
  Scene scene;
  const auto exempt = with(customer(8), CustomerRecord::type_code, kExemptType);
  const CustomerRecord luis = customer(9);
  // The last customer has no profile and hence a limit of zero, so a single cent raises a case. It
  // proves that the scan did run and passed over the others on purpose.
  scene.add(customer_type(kExemptType, "07", "ESTADO"), exempt,
            contribution(exempt, kDay, kUnusual), currency_purchase(scene.ana, kDay, kUnusual),
            remittance(scene.ana, kDay, kUnusual), counter_payment(scene.ana, kDay, kUnusual),
            with(loan_payment(scene.loan, kDay, kUnusual), Loan::module_code, "099"), luis,
            contribution(luis, kDay, kCent));
  EXPECT_THAT(findings(scene), ElementsAre("profile=1 first=1 days=90"));
}

}  // namespace
}  // namespace vermalia::testing
