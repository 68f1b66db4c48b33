/*
 * Stores loan payments and runs two exports over them: `OVRMR11`, which writes the final report,
 * and `OVRMR06`, which leaves an indexed work file. Movements of one transaction are summed, and
 * the sum is held against a threshold multiplied by the factor of the day before.
 * `reported_column` and `indexed_field` each run their export anew, so a test can change records,
 * dates or switches between two calls. `expect_stop` runs both exports and expects the same
 * message from each. Full months are compared with golden files, single rules with one column or
 * field.
 */
#include "exports/fixture.h"

namespace vermalia::testing {
namespace {

constexpr std::string_view kMissingLoanList = R"(C:\qort\sistemas\temp\NoExiste-Opsaa38.Txt)";

// The amount is set beside the payment's own and counts towards the movement's total: 90,000 with
// -90,000 at place 1 comes to nothing.
LoanMovementRecord also_paying(LoanMovementRecord movement, size_t place, Money amount) {
  movement.group(LoanMovementRecord::amounts).set(MovementAmounts::amounts[place], amount);
  return movement;
}

class RelevantOperations : public Exports {
 protected:
  // The day is passed on unchecked, and one test relies on this by asking for the 32nd. Payments
  // on one day and loan form one group unless `transaction` differs.
  LoanMovementRecord payment(int day, Money amount, int transaction = 1) const {
    return loan_payment(loan, Date::of(2026, 3, day), amount, transaction);
  }

  // Three relevant operations among others that are not.
  void store_month() {
    // Together with the 20,000 of the same day and transaction this makes exactly 35,000, which is
    // just enough to be relevant.
    const LoanMovementRecord second_part = with(
        payment(2, units(15'000)), LoanMovementRecord::operation_type_code, kLoanPaymentByTransfer);
    // The payments of 28 February and 1 April are large but lie outside the period, and 34,999.99
    // misses the threshold by one cent.
    store(context, loan_payment(loan, Date(20260228), units(90'000)), payment(2, units(20'000)),
          second_part, payment(3, Money::from_cents(3'499'999)),
          loan_payment(loan, Date(20260401), units(90'000)));
    store_transfer_of_the_firm();
    store_payment_of_someone_little_known();
    store_payment_without_a_loan();
  }

  void store_transfer_of_the_firm() {
    // The loan is settled on the very day of the transfer. The two amounts, 1,234,000 and 567.89,
    // add up to 1,234,567.89.
    LoanRecord abroad = settled_on(loan_of(firm, 2), Date(20260310));
    abroad.set(LoanRecord::currency_code, kForeignCurrency);
    abroad.set(LoanRecord::office_code, kDistantOffice);
    LoanMovementRecord transfer = loan_payment(abroad, Date(20260310), units(1'234'000));
    transfer.set(LoanMovementRecord::movement_class, "14");
    transfer.set(LoanMovementRecord::operation_type_code, kLoanPaymentByTransfer);
    store(context, abroad, also_paying(transfer, 15, Money::from_cents(56'789)));
  }

  void store_payment_of_someone_little_known() {
    // The customer's type 00077 gets a threshold of its own, 10,000, stored below with the rest.
    // The movement is of class 08, so the charge of 1,000 comes off its 50,000.50 and leaves
    // 49,000.50.
    CustomerRecord pablo = customer(12);
    pablo.set(CustomerRecord::type_code, "00077");
    pablo.set(CustomerRecord::street_number, "");
    pablo.set(CustomerRecord::locality, "0099000000000000");
    pablo.set(CustomerRecord::birth_date, Date());
    pablo.set(CustomerRecord::tax_number, "1234567890");
    pablo.fill(CustomerRecord::all_phones, '0');
    pablo.set(CustomerRecord::activity_code, "9999999");
    const LoanRecord his = with(loan_of(pablo, 3), LoanRecord::office_code, "777");
    LoanMovementRecord movement = loan_payment(his, Date(20260331), Money::from_cents(5'000'050));
    movement.set(LoanMovementRecord::movement_class, "08");
    movement.set(LoanMovementRecord::operation_type_code, "04999");
    movement.set(LoanMovementRecord::operation_class, '4');
    store(context, pablo, his, application_of(his), charge_on(his, units(1'000)), movement,
          cash_thresholds({.upper = units(10'000), .currency = "001", .group = "00077"}));
  }

  void store_payment_without_a_loan() {
    // Loan 99 is not stored, which sends the payment to the list of missing loans. Its total is
    // 1,234,567.80 plus 0.05.
    LoanMovementRecord stray =
        loan_payment(loan_of(ana, 99), Date(20260315), Money::from_cents(123'456'780));
    // The line break inside the value would split a line if it were written out as it stands.
    stray.set(LoanMovementRecord::instalment, "010020320260228A\r\nB20260330");
    stray.set(LoanMovementRecord::remark, "NOT SHOWN");
    store(context, also_paying(stray, 15, Money::from_cents(5)));
  }

  Texts reported_column(int number) {
    call_ovrmr11();
    return column_of(file(kRelevantReport), number);
  }
  Texts reported_amounts() { return reported_column(12); }

  // One field of every line in the work file of `OVRMR06`.
  Texts indexed_field(size_t line_offset, size_t width) {
    call_ovrmr06();
    const std::string data = file(kIndexedWorkFile);
    Texts fields;
    // The line begins 15 bytes into each record, and records lie 8,891 bytes apart. `line_offset`
    // counts as in the conversion tests, so 59 is the amount. An empty file gives no fields.
    for (size_t at = 15; at < data.size(); at += 8891) {
      fields.push_back(data.substr(at + line_offset, width));
    }
    return fields;
  }

  // Both exports show the message, and the earlier report stays.
  void expect_stop(const std::string& message) {
    // The earlier report is written before each check, so finding it unchanged shows that a
    // stopped `OVRMR11` did not replace it.
    write_file(place_of(kRelevantReport), kEarlierReport);
    call_ovrmr11();
    call_ovrmr06();
    EXPECT_THAT(messages(), ElementsAre(message, message));
    EXPECT_EQ(file(kRelevantReport), kEarlierReport);
    // After a message the work file and its index stay in the folder, unlike after a failed read
    // of the charges or movements.
    EXPECT_THAT(files(),
                ElementsAre(kRelevantReport, kIncludedFile, kIndexedWorkFile, "t0765432603.idx"));
    EXPECT_FALSE(context.error_flagged());
  }
};

TEST_F(RelevantOperations, AMonthBecomesTheFinalFile) {
  store_month();
  // The included file must come out empty, so its old content has to be replaced rather than kept.
  write_file(place_of(kIncludedFile), "stale");
  call_ovrmr11();
  EXPECT_EQ(file(kRelevantReport), golden("exports/relevant_operations.txt"));
  EXPECT_EQ(contents_of(installation.place_of(kMissingLoanList)),
            golden("exports/missing_loans.txt"));
  EXPECT_THAT(files(), ElementsAre(kRelevantReport, kIncludedFile));
  EXPECT_EQ(file(kIncludedFile), "");
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(RelevantOperations, AMonthBecomesTheIndexedWorkFile) {
  store_month();
  context.flag_error();  // only the exports that convert heed it
  call_ovrmr06();
  EXPECT_EQ(file(kIndexedWorkFile), golden("exports/relevant_work_file.txt"));
  EXPECT_EQ(contents_of(installation.place_of(kMissingLoanList)),
            golden("exports/missing_loans.txt"));
  // The final name is only handed back: `OVRMR06` does not create a file under it.
  EXPECT_THAT(files(), ElementsAre(kIncludedFile, kIndexedWorkFile, "t0765432603.idx"));
  EXPECT_EQ(work_name.text(), R"(C:\qort\exportar\T0765432603.002          )");
  EXPECT_EQ(final_name.text(), R"(C:\qort\exportar\10765432603.002          )");
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(RelevantOperations, AnEmptyPeriodGivesAnEmptyReportAndNeedsNoInstitution) {
  // With no movement to report the institution is not asked for. Once there is one, its absence
  // stops both exports.
  erase(institution());
  write_file(installation.place_of(kMissingLoanList), "an earlier list");
  // Each of these answers to the very first read means an empty period, and both reports come out
  // empty without a message. The same answers to a later read are treated as a break.
  for (const Status status : {Status::not_open, Status::key_not_found, Status::end_of_file}) {
    write_file(place_of(kRelevantReport), kEarlierReport);
    user.watch().answer_table("OPSAA58", Operation::get_greater_or_equal, status, 2);
    call_ovrmr11();
    call_ovrmr06();
    EXPECT_THAT(files(),
                ElementsAre(kRelevantReport, kIncludedFile, kIndexedWorkFile, "t0765432603.idx"));
    EXPECT_EQ(file(kRelevantReport) + file(kIndexedWorkFile), "");
  }
  EXPECT_THAT(messages(), IsEmpty());
  // The list of missing loans is written only when a loan is missing, so an older one stays.
  EXPECT_EQ(contents_of(installation.place_of(kMissingLoanList)), "an earlier list");
}

TEST_F(RelevantOperations, LeavesOutWhatIsNeverReported) {
  const Money large = units(90'000);
  const CustomerRecord exempt = with(customer(8), CustomerRecord::type_code, kExemptType);
  // Each movement but one has a single reason to be left out, and each has a day of its own so
  // that none are summed. The payment of 40,000 with state '2' is the one that remains.
  store(context, with(payment(1, large), LoanMovementRecord::state, LoanMovementRecord::kVoid),
        with(payment(2, large), LoanMovementRecord::movement_class, "13"),
        with(payment(3, large), LoanMovementRecord::operation_code, "009924"),
        also_paying(payment(4, large), 1, -large), payment(5, -large), exempt,
        loan_payment(loan_of(exempt), Date(20260306), large),
        loan_payment(loan_of(ana, 99), Date(20260307), Money()),
        with(payment(8, units(40'000)), LoanMovementRecord::state, '2'),
        with(payment(9, large), LoanMovementRecord::institution_code, "0002"));
  EXPECT_THAT(reported_amounts(), ElementsAre("40000.00"));
  // The payment on the missing loan 99 is of zero and drops out without the loan being listed as
  // missing.
  EXPECT_FALSE(exists(installation.place_of(kMissingLoanList)));
}

TEST_F(RelevantOperations, OnlyMovementsOfOneTransactionAreSummed) {
  // Transaction 2 comes to 20,000 + 16,000 = 36,000. Transactions 1 and 3 stay at 20,000 each,
  // although the day as a whole holds 76,000.
  store(context, payment(2, units(20'000), 1), payment(2, units(20'000), 2),
        payment(2, units(16'000), 2), payment(2, units(20'000), 3));
  EXPECT_THAT(reported_amounts(), ElementsAre("36000.00"));
}

// The product is cut to 200.01; rounded it would be 200.02 and the second payment would be lost.
// The eve of 1 March 2024 is the leap day, so stepping back must know the calendar.
TEST_F(RelevantOperations, TheThresholdIsTheOfficesOwnTimesTheFactorOfTheDayBeforeCutToCents) {
  const Date leap_day(20240229);
  const Date after(20240301);
  // 100.01 times 1.999999 is 200.0198...
  store(context, threshold_factor(leap_day, {1'999'999}),
        cash_thresholds({.upper = Money::from_cents(10'001), .currency = "001", .office = "001"}),
        loan_payment(loan, after, Money::from_cents(20'000), 1),
        loan_payment(loan, after, Money::from_cents(20'001), 2));
  from = to = Chars<8>("20240301");
  EXPECT_THAT(reported_amounts(), ElementsAre("200.01"));
}

TEST_F(RelevantOperations, EachDayIsJudgedByTheFactorOfItsOwnEve) {
  // The thresholds are 100.00 on the 2nd and 200.00 on the 3rd.
  store(context, threshold_factor(Date(20240301), {1'000'000}),
        threshold_factor(Date(20240302), {2'000'000}),
        cash_thresholds({.upper = units(100), .currency = "001", .office = "001"}),
        loan_payment(loan, Date(20240302), units(150), 1),
        loan_payment(loan, Date(20240302), units(90), 2),
        loan_payment(loan, Date(20240303), units(150), 1),
        loan_payment(loan, Date(20240303), units(250), 2));
  from = Chars<8>("20240302");
  to = Chars<8>("20240303");
  EXPECT_THAT(reported_amounts(), ElementsAre("150.00", "250.00"));
}

// A payment of the largest amount, 9,999,999,999,999.99, must still lie below the multiplied
// threshold. No message appears either, whereas a payment total that does not fit stops the
// export.
TEST_F(RelevantOperations, AHugeThresholdDoesNotWrapIntoASmallOne) {
  store(context, cash_thresholds({.upper = kLargest, .currency = "001", .office = "001"}),
        payment(2, kLargest));
  EXPECT_THAT(reported_amounts(), IsEmpty());
  EXPECT_THAT(messages(), IsEmpty());
}

// A movement of another group follows each reported one and must not lend it its class: the
// payment keeps 01 before the transfer, and the transfer 03 before the small payment.
TEST_F(RelevantOperations, TheClassIsThatOfTheGroupsFirstMovement) {
  const LoanMovementRecord transfer = with(
      payment(3, units(40'000)), LoanMovementRecord::operation_type_code, kLoanPaymentByTransfer);
  store(context, payment(2, units(40'000)), transfer, payment(4, units(1)));
  EXPECT_THAT(reported_column(10), ElementsAre("01", "03"));
}

TEST_F(RelevantOperations, ReadsALoanOncePerCallAndNeverLendsItsTermsToAMissingOne) {
  const LoanRecord missing = loan_of(ana, 99);
  store(context, payment(2, units(40'000), 1), payment(2, units(41'000), 2),
        loan_payment(missing, Date(20260302), units(50'000), 1),
        loan_payment(missing, Date(20260302), units(51'000), 2), payment(3, units(42'000)));
  // Only the difference counts, since the table may have been called before. The loan is read once
  // and still serves the payment of the 3rd, after the missing one has been sought in between.
  const int reads_before = user.watch().calls_of("OPSAA38");
  EXPECT_THAT(reported_amounts(), ElementsAre("40000.00", "41000.00", "42000.00"));
  EXPECT_EQ(user.watch().calls_of("OPSAA38") - reads_before, 3);  // the missing one twice
  EXPECT_EQ(column_of(contents_of(installation.place_of(kMissingLoanList)), 1).size(), 2);

  // What was read must not outlast the call: the next run already shows the new currency.
  replace(with(loan, LoanRecord::currency_code, kForeignCurrency));
  EXPECT_THAT(reported_column(13), ElementsAre("EXT", "EXT", "EXT"));
}

// Day and class share a number, so the dates found tell which classes were let through.
TEST_F(RelevantOperations, OnlyTheIndexedFormObeysTheClassSwitches) {
  int day = 0;
  for (const char operation_class : {'1', '2', '3', '4', '5'}) {
    const LoanMovementRecord unlisted =
        with(payment(++day, units(40'000)), LoanMovementRecord::operation_type_code, "04999");
    store(context, with(unlisted, LoanMovementRecord::operation_class, operation_class));
  }
  // "NSSN" lets classes 3 and 4 through, "S sS" classes 1 and 5: a blank or a small s does not
  // switch a class on. Class 2 appears under neither setting, while `OVRMR11` reports all five.
  put_text(parameters.bytes().subspan(46), "NSSN");
  EXPECT_THAT(indexed_field(79, 8), ElementsAre("20260303", "20260304"));
  put_text(parameters.bytes().subspan(46), "S sS");
  EXPECT_THAT(indexed_field(79, 8), ElementsAre("20260301", "20260305"));
  EXPECT_EQ(reported_amounts().size(), 5);
}

TEST_F(RelevantOperations, ChargesComeOffBeforeTheThresholdAndAFailedReadOfThemStops) {
  const auto charged = [&](int day, int amount) {
    return with(payment(day, units(amount)), LoanMovementRecord::movement_class, "08");
  };
  // With the charge of 40,000 taken off, 74,999 leaves 34,999 and drops out, while 75,000 leaves
  // exactly 35,000. The 36,000 is not of class 08 and stays whole.
  store(context, charge_on(loan, units(40'000)), charged(2, 1'000), charged(3, 74'999),
        charged(4, 75'000), payment(5, units(36'000)));
  EXPECT_THAT(indexed_field(59, 17), ElementsAre("00000000035000.00", "00000000036000.00"));

  // When the charges cannot be read to their end, the work file is removed rather than left with
  // an amount that may be too high.
  user.watch().answer_table("OPSAA42", Operation::get_next, Status::io_error);
  call_ovrmr06();
  EXPECT_THAT(files(), ElementsAre(kIncludedFile));
}

TEST_F(RelevantOperations, AnOfficeHasTheCodeOfTheSmallestKnownPlaceAroundIt) {
  store(context, locality_code("0015000100020007", "44444444"));
  int number = 1;
  // The first locality has a code of its own. The others depart from it in the last, third, second
  // and first group of four digits, and each falls back to the next larger known place, down to
  // all zeros.
  for (const auto* locality : {"0015000100020007", "0015000100020008", "0015000100090008",
                               "0015000900020007", "0099000100020007"}) {
    const std::string code = digits(100 + ++number, 3);
    const LoanRecord there = with(loan_of(ana, number), LoanRecord::office_code, code);
    store(context, office(code, locality), there,
          loan_payment(there, Date(20260302), units(40'000)));
  }
  EXPECT_THAT(indexed_field(26, 13), ElementsAre("44444444AG102", "00150102AG103", "00150100AG104",
                                                 "00150000AG105", "00000000AG106"));
}

// The records are taken away in the reverse of the order in which the exports need them. Each new
// gap is thus met before the older ones, which remain, and its message is the one shown.
TEST_F(RelevantOperations, AMissingRecordStopsBothWithItsMessage) {
  store(context, payment(2, units(40'000)));
  erase(threshold_factor(Date(20260301)));
  expect_stop("000110175");
  erase(cash_thresholds({.currency = "001"}));
  expect_stop("000010862");
  replace(with(loan, LoanRecord::currency_code, "777"));
  expect_stop("000010846");
  erase(ana);
  expect_stop("000010844");
  replace(with(institution(), InstitutionRecord::country_code, "0077"));
  expect_stop("000010856");
  replace(with(institution(), InstitutionRecord::country_code, ""));
  expect_stop("000010855");
  erase(institution());
  expect_stop("000010854");
}

TEST_F(RelevantOperations, AfterAMessageTheIndexedFileKeepsWhatWasWritten) {
  // Customer 55 is not stored, and the export stops over this even though the payment is of zero.
  // The payment of the 4th, after the stop, is no longer written.
  store(context, payment(2, units(40'000)), loan_payment(loan_of(customer(55)), Date(20260303), {}),
        payment(4, units(40'000)));
  expect_stop("000010844");
  EXPECT_THAT(indexed_field(79, 8), ElementsAre("20260302"));
}

TEST_F(RelevantOperations, AnImpossibleDateHasNoDailyValue) {
  to = "20260399";
  // The end of the period is set to 99 so that the 32nd falls within it. An amount of 1 is far
  // below any threshold here, yet the factor is sought and its absence stops the export.
  store(context, payment(32, units(1)));
  expect_stop("000110175");
}

TEST_F(RelevantOperations, ATotalOrASumThatDoesNotFitStops) {
  // On the 2nd the largest amount fits. On the 3rd a single movement exceeds it by one cent, and
  // on the 4th two movements of one transaction do so together.
  store(context, payment(2, kLargest), also_paying(payment(3, kLargest), 1, Money::from_cents(1)),
        payment(4, kLargest), payment(4, Money::from_cents(1)));
  to = "20260302";
  EXPECT_THAT(reported_amounts(), ElementsAre("9999999999999.99"));
  for (const auto* day : {"20260303", "20260304"}) {
    from = to = Chars<8>(day);
    expect_stop("000010849");
  }
}

TEST_F(RelevantOperations, MovementsThatBreakOffAreNotAWholePeriod) {
  store(context, payment(2, units(40'000)));
  // This run leaves a work file behind, so its absence below shows that the broken runs removed
  // it.
  call_ovrmr06();
  write_file(place_of(kRelevantReport), kEarlierReport);
  for (const Status status : {Status::not_open, Status::key_not_found}) {
    // Cleared in each round, so that a name found afterwards comes from the run that broke off.
    work_name = "";
    user.watch().answer_table("OPSAA58", Operation::get_next, status, 2);
    call_ovrmr11();
    call_ovrmr06();
    EXPECT_THAT(files(), ElementsAre(kRelevantReport, kIncludedFile));
    EXPECT_EQ(file(kRelevantReport), kEarlierReport);
    EXPECT_FALSE(is_blank(work_name.text()));
  }
  EXPECT_THAT(messages(), IsEmpty());
}

}  // namespace
}  // namespace vermalia::testing
