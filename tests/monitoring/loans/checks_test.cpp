/*
 * Runs the whole loan monitoring on small sets of stored movements and compares the alerts it
 * leaves behind. A table of boundaries tries each check at its last quiet amount and one cent
 * above, and the tests after it cover the two windows, the calendar they count with and the number
 * of reads. Expected texts hold all findings of one alert, joined by commas.
 */
#include "monitoring/loans/loans_fixture.h"
#include "monitoring/loans/period.h"

namespace vermalia::testing {
namespace {

using Checks = LoanMonitoringTest;
using Windows = LoanMonitoringTest;
using Change = void (*)(Lender&);

void only_the_profile(Lender& lender) {
  // Payments and split payments are both held against this threshold, so only the profile and
  // look-back checks can still fire.
  lender.parameters.set(Parameters::payment_threshold, kOutOfReach);
}
// The term is 1095 days, half of which is 547.
void settle_with_days_left(Lender& lender, int days) {
  lender.loan = settled_on(lender.loan, kDay);
  // Both dates move together, so the term stays at 1095 days whatever number of days is left.
  lender.loan.set(LoanRecord::maturity_date, *kDay.plus_days(days));
  lender.loan.set(LoanRecord::start_date, *kDay.plus_days(days - 1095));
}

struct Boundary {
  std::string_view name;
  Change change;
  // The highest amount that must give no finding; each row is run with it and again with one cent
  // more.
  Money last_quiet;
  std::string_view findings;  // one cent above; empty for none
  std::string_view office = kHomeOffice;
};

// The early payoff differs from the rest: it fires at 10,000.00 itself, so its last quiet amount
// is a cent lower, while the locality check needs 10,000.01.
const Boundary kBoundaries[] = {
    {"profile", only_the_profile, units(60'000), "profile 60000.01, look-back 102 days 60000.01"},
    {"limit cut, not rounded",
     [](Lender& lender) {
       // 33 percent of 100.03 is 33.0099. Cut to 33.00, the limit lets 33.01 fire; rounded to
       // 33.01, it would keep that amount quiet.
       lender.parameters.set(Parameters::profile_percentage, 33);
       store_in(lender.user.context(), kProfileEntries,
                profile_of(lender.borrower, Money::from_cents(10'003)));
     },
     Money::from_cents(3'300), "profile 33.01, look-back 102 days 33.01"},
    {"payment", [](Lender&) {}, units(49'999), "payment 49999.01, split 3 days 49999.01"},
    {"threshold below 1.00",
     [](Lender& lender) {
       // 0.40 less 1.00 is -0.60, and without its sign that is the last quiet amount: 0.60 passes
       // and 0.61 fires.
       lender.parameters.set(Parameters::payment_threshold, Money::from_cents(40));
     },
     Money::from_cents(60), "payment 0.61"},
    {"distant office", [](Lender&) {}, units(10'000), "locality", kDistantOffice},
    {"unknown office", [](Lender&) {}, units(10'000), "locality", "077"},
    {"other district", [](Lender& lender) { lender.add(office("002", "0015000100090009")); },
     units(10'000), "", "002"},
    {"locality off",
     [](Lender& lender) { lender.parameters.set(Parameters::locality_check_switch, 'N'); },
     units(10'000), "", kDistantOffice},
    {"early payoff", [](Lender& lender) { settle_with_days_left(lender, 548); },
     units(10'000) - kCent, "payoff 548 days"},
    {"timely payoff", [](Lender& lender) { settle_with_days_left(lender, 547); }, units(10'000),
     ""},
    {"allowance beyond four digits",
     [](Lender& lender) {
       settle_with_days_left(lender, 1000);
       // 999 percent of 1095 days is 10,939 days, more than the 1000 left, so the payoff is not
       // early. Cut to its last four digits the allowance would be 939, and the check would fire.
       lender.parameters.set(Parameters::loan_term_percentage, 999);
     },
     units(10'000), ""},
    {"loan still current",
     [](Lender& lender) {
       settle_with_days_left(lender, 548);
       // Set after the loan is settled, so that this qualifier is the one that stands.
       lender.loan.set(LoanRecord::qualifier, LoanRecord::kCurrent);
     },
     units(10'000), ""},
    {"settled another day",
     [](Lender& lender) { lender.loan = settled_on(lender.loan, Date(20260311)); }, units(10'000),
     ""},
};

Texts findings_of(const Boundary& boundary, Money amount) {
  Lender lender;
  boundary.change(lender);
  lender.add(with(lender.payment(amount), Movement::office_code, boundary.office));
  lender.run();
  // A failed run can also end without findings, so an empty list proves nothing unless the run
  // went through.
  EXPECT_FALSE(lender.failed());
  return lender.findings();
}

TEST(Boundaries, EachCheckFiresFromTheFirstCentOverItsLimit) {
  for (const Boundary& boundary : kBoundaries) {
    SCOPED_TRACE(boundary.name);
    EXPECT_THAT(findings_of(boundary, boundary.last_quiet), IsEmpty());
    EXPECT_EQ(findings_of(boundary, boundary.last_quiet + kCent),
              boundary.findings.empty() ? Texts() : Texts{std::string(boundary.findings)});
  }
}

TEST_F(Checks, AnUnknownLoanInheritsNothingFromTheLoanBefore) {
  settle_with_days_left(*this, 548);
  loan.set(LoanRecord::currency_code, kForeignCurrency);
  const LoanRecord unknown = loan_of(borrower, 6);
  // The unknown loan is never stored. Its first payment reaches the 10,000.00 that makes a payoff
  // a finding, so it would raise an alert if the settled loan before it were still in use. The
  // second gets one only for its distant office, and with loan code 000.
  add(payment(units(10'000)), loan_payment(unknown, kDay, units(10'000), 2),
      with(loan_payment(unknown, kDay, units(10'001), 3), Movement::office_code, kDistantOffice));
  run();

  ASSERT_THAT(findings(), ElementsAre("payoff 548 days", "locality"));
  const auto alerts = user.records_of<AlertRecord>(kAlerts);
  EXPECT_EQ(alerts[0][AlertRecord::loan_code], "001");
  EXPECT_EQ(alerts[1][AlertRecord::loan_code], "000");
}

TEST(Calendar, GoesBackWithALeapDayInEveryFourthYear) {
  // Each row holds a day, the days to go back and the result. The year 2100 has a 29 February
  // here, a day in month 13 comes back unchanged, and going back beyond the first year gives 0.
  const int cases[][3] = {{20240325, 10, 20240315},        {20240310, 10, 20240229},
                          {20240310, 39, 20240131},        {20230310, 10, 20230228},
                          {20250105, 10, 20241226},        {21000310, 10, 21000229},
                          {20260310, 0, 20260310},         {20261310, 40, 20261310},
                          {20260301, 1461 * 21, 19420301}, {10110, 10, 0}};
  for (const auto& [day, days, expected] : cases) {
    const loans::Period period{Date(day), Date(day)};
    EXPECT_EQ(period.extended_back(days).first_day.number(), expected) << day << " less " << days;
  }
}

TEST_F(Windows, LookBackTakesThisLoanAndTheLaterOnesFrom93DaysBeforeThePeriodToItsEnd) {
  only_the_profile(*this);
  const LoanRecord earlier = loan_of(borrower, 4);
  const LoanRecord later = loan_of(borrower, 6);
  const Money much = units(500'000);
  // From 1 March, 93 days back is 28 November, so the 27th is out and the 28th in. 30,000.00,
  // 100.00, 29,900.00 and 0.01 make 60,000.01, one cent over the limit. The amounts of 500,000.00
  // belong to an earlier loan, another customer or days outside the window.
  add(loan_payment(earlier, Date(20260210), much), payment(much, Date(20251127)),
      payment(units(30'000), Date(20251128)), payment(units(100)), payment(much, Date(20260401)),
      loan_payment(later, Date(20251127), much), loan_payment(later, Date(20260115), units(29'900)),
      loan_payment(later, Date(20260331), kCent),
      loan_payment(loan_of(customer(8)), Date(20260210), much));
  run();

  EXPECT_THAT(findings(), ElementsAre("look-back 102 days 60000.01"));
  EXPECT_THAT(lines(),
              ElementsAre("1A 20251128 30000.00", "1A 20260310 100.00", "1M 20260310 100.00",
                          "1A 20260115 29900.00", "1A 20260331 0.01"));
}

TEST_F(Windows, ALongLookBackPeriodIsUsedUncut) {
  parameters.set(Parameters::look_back_period, 323);  // 10,013 days, to 1 October 1998
  add(payment(units(1), Date(19980930)), payment(units(60'000), Date(19981001)), payment(units(5)));
  run();
  // The 10,013 days before 1 March and the 9 up to the payment make 10,022, which the alert shows
  // as 9999.
  EXPECT_THAT(findings(), ElementsAre("look-back 9999 days 60005.00"));
}

TEST_F(Windows, SplitPaymentsCountFromTheMinimumUpAndTheLastOneToo) {
  parameters.set(Parameters::profile_percentage, 999);
  const Movement half = payment(units(500), Date(20260227), 2);
  const Movement short_instalment = payment(units(600), Date(20260228), 3);
  // The two halves share a transaction and count as 1,000.00. The two of 600.00 differ in
  // instalment code and stay out of the total, though their line lists 1,200.00. So 24,000.00,
  // 1,000.00 and 25,000.00 make 50,000.00. Unlike the look-back, this window leaves out the later
  // loan.
  add(payment(units(40'000), Date(20260225)), payment(units(24'000), Date(20260226)), half, half,
      short_instalment, with(short_instalment, Movement::instalment_code_1, "02"),
      payment(units(25'000), Date(20260301)), payment(units(1'000), Date(20260302)),
      loan_payment(loan_of(borrower, 6), Date(20260228), units(9'000)));
  run();

  EXPECT_THAT(findings(), ElementsAre("split 3 days 50000.00"));
  EXPECT_THAT(lines(),
              ElementsAre("1B 20260226 24000.00", "1B 20260227 1000.00", "1B 20260228 1200.00",
                          "1B 20260301 25000.00", "1M 20260301 25000.00"));
}

TEST_F(Windows, EachMovementOfClass08TakesOffTheChargesOfTheAggregatesLoan) {
  const auto with_charges = [](const Movement& movement) {
    return with(movement, Movement::movement_class, "08");
  };
  const LoanRecord later = loan_of(borrower, 6);
  // The charges of the first loan are 500.00, taken off each movement but never below zero: 100.00
  // counts as nothing, 70,000.00 as 69,500.00 and 2,000.00 as 1,500.00, which makes 71,000.00. The
  // 7,000.00 of the later loan play no part, and the profile and payment findings keep the full
  // amount.
  add(charge_on(loan, units(300)), charge_on(loan, units(200), 1), later,
      charge_on(later, units(7'000)), with_charges(payment(units(100), Date(20260105))),
      with_charges(payment(units(70'000))),
      with_charges(loan_payment(later, Date(20260110), units(2'000))));
  run();
  EXPECT_THAT(findings(), ElementsAre("profile 70000.00, look-back 102 days 71000.00, "
                                      "payment 70000.00, split 3 days 69500.00"));
}

TEST_F(Windows, LeaveOutWhatHasAnAlertFromThisRunOrAnEarlierOne) {
  add(payment(units(50'000), Date(20260309)), payment(units(20'000)));
  run();
  // Even with the 20,000.00 this makes 49,999.00, the last quiet amount. Counting the 50,000.00
  // again would raise a second alert.
  add(payment(units(29'999), Date(20260311)));
  run();
  EXPECT_THAT(findings(),
              ElementsAre("look-back 101 days 70000.00, payment 50000.00, split 3 days 50000.00"));
}

TEST(Reading, ACustomersMovementsAreReadOnceHoweverManyWindowsThereAre) {
  for (const int count : {50, 200}) {
    Lender lender;
    for (int i = 1; i <= count; ++i) {
      lender.add(lender.payment(units(10), Date::of(2026, 3, 1 + i % 31), i));
    }
    const int before = lender.watch.calls_of("OPSAA58");
    lender.run();
    // The selection and the windows each read every movement once and then meet the end of the
    // table, so 50 movements take 102 calls and 200 take 402.
    EXPECT_EQ(lender.watch.calls_of("OPSAA58") - before, 2 * (count + 1));
  }
}

}  // namespace
}  // namespace vermalia::testing
