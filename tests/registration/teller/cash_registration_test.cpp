// What the full and the reduced registration do alike.
#include "registration/teller_window.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using teller::MovementRecord;

class CashRegistrationTest : public TellerWindow,
                             public ::testing::WithParamInterface<std::string_view> {
 protected:
  bool is_full() const { return GetParam() == kFull; }

  int logged_calls() {
    return static_cast<int>(std::ranges::count_if(user.usage_log(), [&](const UsageRecord& usage) {
      return holds(usage[UsageRecord::program_tag], is_full() ? "Ovrmr02" : "Ovrmr02a");
    }));
  }

  // Neither an evaluation nor a call to print and store does anything.
  void expect_no_registration(TellerOperation operation, std::string_view result) {
    // The operation is a copy, so the caller's deposit stays as it was. Each use makes two calls
    // of the program, which the tests below count on.
    EXPECT_EQ(operation.evaluate(context), result);
    EXPECT_EQ(operation.print_and_store(context), result);
    EXPECT_THAT(installation.print_jobs(), IsEmpty());
    EXPECT_THAT(stored(), IsEmpty());
  }

  TellerOperation deposit = deposit_of(GetParam(), units(40'000));
  R& registration = deposit.registration;
};

TEST_P(CashRegistrationTest, AZeroAmountOnlyInitialisesWhateverTheMode) {
  // The second spelling is zero as well, with a sign carried in its last digit.
  for (const std::string_view zero : {"000000000000000", "00000000000000p"}) {
    // The filling shows how far the initialising reaches: what it leaves alone is still 'x'.
    registration.fill('x');
    registration.set_text(R::transaction_amount, zero);
    EXPECT_EQ(deposit.print_and_store(context), "00");
    EXPECT_EQ(registration[R::key], concat("0001", std::string(60, ' '), std::string(33, '0')));
    EXPECT_EQ(registration.text().substr(2278, 18), "N00000000 000000xx");
    // The text checked above starts at 2278 and has sixteen characters before its first 'x', which
    // makes 2294.
    EXPECT_EQ(registration.text().find('x'), 2294U);
  }
  EXPECT_THAT(installation.print_jobs(), IsEmpty());
}

TEST_P(CashRegistrationTest, NamesItselfInTheCommonAreaForTheCallOnly) {
  CommonArea& common = user.common();
  common.set(CommonArea::caller_name, "CAJA");
  std::string during;
  // The print service is called in the middle of the registration, so this is where the caller's
  // name can be seen while it is replaced. The command left here must be gone afterwards.
  user.watch().intercept("Impresoras", [&](Arguments) {
    during = trim_right(common[CommonArea::caller_name]);
    common.set(CommonArea::integration_command, "LEFT BY A SERVICE");
    return true;
  });
  deposit.print_only(context);
  EXPECT_EQ(during, is_full() ? "OVRMR02" : "Ovrmr02a");
  // Unlike the caller's name, which is put back to CAJA, the process name stays after the call.
  EXPECT_EQ(trim_right(common[CommonArea::process_name]), during);
  EXPECT_EQ(common[CommonArea::office_number], "0001");
  EXPECT_EQ(trim_right(common[CommonArea::caller_name]), "CAJA");
  EXPECT_TRUE(is_blank(common[CommonArea::integration_command]));
}

TEST_P(CashRegistrationTest, SomeOperationsAreNeverRegistered) {
  // Each operation is a fresh copy of the deposit with one thing changed, so just that one can be
  // the reason for the "00".
  TellerOperation flagged = deposit;
  flagged.movement.set(MovementRecord::kind, 'B');
  expect_no_registration(flagged, "00");

  TellerOperation without_thresholds = deposit;
  without_thresholds.threshold_group = "00077";
  expect_no_registration(without_thresholds, "00");

  TellerOperation remittance = deposit;
  remittance.type.set(OperationTypeRecord::module_code, kRemittancesModule);
  EXPECT_EQ(remittance.evaluate(context), "00");

  auto exempt = of_institution<Ovrma03Record>();
  exempt.set(Ovrma03Record::document, ana[CustomerRecord::first_document]);
  // This comes last because the exemption goes by ana's document and would cover the operations
  // above as well.
  store(context, exempt);
  expect_no_registration(deposit, "00");
  // Two calls for each of the three full checks and one for the remittance, which is only
  // evaluated.
  EXPECT_EQ(logged_calls(), 7);
}

TEST_P(CashRegistrationTest, AnOfficeThatSwitchesTheGroupOffGetsAnImmediateReturn) {
  Ovrma02Record own = cash_thresholds({.office = kHomeOffice});
  own.set(Ovrma02Record::registration_switch, 'N');
  store(context, own);
  expect_no_registration(deposit, "00");
  // The switch is heeded before the call is logged, before OBINA59 is read and before the program
  // puts its name in the common area.
  EXPECT_EQ(logged_calls(), 0);
  EXPECT_EQ(user.watch().calls_of("OBINA59"), 0);
  EXPECT_TRUE(is_blank(user.common()[CommonArea::caller_name]));
}

TEST_P(CashRegistrationTest, UnreadableThresholdsGiveNoVerdict) {
  // Answered twice because expect_no_registration calls the program twice, and limited to records
  // of 171 characters.
  user.watch().answer_record_manager(Operation::get_equal, Status::io_error, 2, 171);
  expect_no_registration(deposit, "99");
}

TEST_P(CashRegistrationTest, AForeignAmountIsConvertedAndCut) {
  user.common().set(CommonArea::working_date, Date(20260321));
  // The rate has five decimals, so 312'345 stands for 3.12345.
  store(context, exchange_rate(Date(20260321), {312'345}));
  deposit.use_foreign_currency();
  deposit.movement.set(MovementRecord::amount, cents(10'099));
  // Cutting keeps 315.43 where rounding would give 315.44. The three fields compared below have
  // fifteen digits each: the first amount, the rate and the converted amount.
  deposit.evaluate(context);
  // 100.99 at 3.12345 is 315.4372155. The first amount stays the caller's.
  EXPECT_EQ(registration.text().substr(309, 45),
            "000000004000000"
            "000000000312345"
            "000000000031543");
}

TEST_P(CashRegistrationTest, WithoutAUsableRateOrProductThereIsNoVerdict) {
  deposit.use_foreign_currency();
  // The product is 1'000'000'000'000'001 cents, one digit too many for the local amount. One cent
  // less would still fit.
  deposit.movement.set(MovementRecord::amount, cents(285'714'285'714'286));  // times 3.5: 16 digits
  EXPECT_EQ(deposit.evaluate(context), "99");

  deposit.movement.set(MovementRecord::amount, units(40'000));
  // No rate is stored for this day yet. The one added below is zero, which must count as no rate
  // either.
  user.common().set(CommonArea::working_date, Date(20260321));
  EXPECT_EQ(deposit.evaluate(context), "99");
  store(context, exchange_rate(Date(20260321), {0}));
  EXPECT_EQ(deposit.evaluate(context), "99");
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_P(CashRegistrationTest, ALoanMovementCountsItsFourteenParts) {
  deposit.type = operation_type(kLoanPayment);
  MovementRecord& movement = deposit.movement;
  movement.set(MovementRecord::second_amount, units(500));
  movement.set(MovementRecord::uncounted_loan_part, units(7'000));
  // Fourteen parts of 10 make the 140 expected, so neither the 500 nor the 7,000 may be counted.
  for (const auto part : MovementRecord::loan_parts) movement.set(part, units(10));
  deposit.evaluate(context);
  EXPECT_EQ(registration[R::local_amount], units(140));

  deposit.type.set(OperationTypeRecord::subtype, "05");
  deposit.evaluate(context);
  // Under this subtype the second amount takes the place of one part: 500 and thirteen times 10
  // make 630. The evaluation changes the movement itself, as the next line shows.
  EXPECT_EQ(registration[R::local_amount], units(630));
  EXPECT_EQ(movement.text().substr(372, 16), movement.text().substr(84, 16));
}

TEST_P(CashRegistrationTest, PrintingOnlyMarksTheCallersRecord) {
  // A print that succeeds gives "99" just as a failure does, so the mark and the job have to tell
  // them apart.
  EXPECT_EQ(deposit.print_only(context), "99");
  EXPECT_EQ(registration[R::form_mark], 'S');
  EXPECT_THAT(installation.print_jobs(), SizeIs(1));
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_P(CashRegistrationTest, AStoredRegistrationIsOnlyMarkedAgain) {
  R earlier = registration;
  // The stored record differs from the caller's in this text, so overwriting it would be noticed.
  earlier.set(R::funds_type_text, "AS FIRST STORED");
  store_in(context, kStationRegistrations, earlier);
  registration.set(R::user_id, 1);
  registration.set(R::station_id, 1);
  registration.set(R::working_date, kToday);
  deposit.print_and_store(context);
  EXPECT_THAT(stored(), ElementsAre(printed(earlier)));
  EXPECT_THAT(user.watch().reports, IsEmpty());
}

TEST_P(CashRegistrationTest, AnUndatedRecordIsDatedSoThatAReprintFindsIt) {
  registration.set(R::operation_date, Date());
  registration.set(R::operation_time, Time());
  deposit.print_and_store(context);
  // The clock moves on, yet no second record appears, because the first call wrote its date and
  // time into the caller's record and the second finds the registration by them.
  installation.now.time = Time(11000000);
  deposit.print_and_store(context);
  ASSERT_THAT(stored(), SizeIs(1));
  EXPECT_EQ(stored()[0].text().substr(64, 16), "2026032010304500");

  // With just the date missing, the date is filled in and the time kept.
  registration.set(R::operation_date, Date());
  deposit.print_and_store(context);
  EXPECT_EQ(registration.text().substr(64, 16), "2026032010304500");

  // With just the time missing nothing is filled in, so it is the date that decides, and the time
  // stays zero.
  registration.set(R::operation_time, Time());
  deposit.print_and_store(context);
  EXPECT_EQ(registration.text().substr(64, 16), "2026032000000000");
}

TEST_P(CashRegistrationTest, EveryFailedStoreIsReportedOnce) {
  WatchedPlatform& watch = user.watch();
  const auto reports_after = [&](Operation operation, Status status, int times) {
    // Earlier reports are dropped first, so what is returned belongs to this one call. The status
    // is given the stated number of times, for records of the registration's size.
    watch.reports.clear();
    watch.answer_record_manager(operation, status, times, R::kSize);
    EXPECT_EQ(deposit.print_and_store(context), "99");
    return watch.reports;
  };
  EXPECT_THAT(reports_after(Operation::insert, Status::not_open, 1), ElementsAre("OVRMA01A 2 3"));
  EXPECT_THAT(reports_after(Operation::insert, Status::disk_full, 1), ElementsAre("OVRMA01 2 18"));
  EXPECT_THAT(reports_after(Operation::insert, Status::duplicate_key, 1),
              ElementsAre("OVRMA01A 5 4"));

  // From here on the registration is already there, so it is marked by an update and not inserted.
  store_in(context, kStationRegistrations, registration);
  // One refused update is got over without a report. Two in a row are reported, and just once.
  EXPECT_THAT(reports_after(Operation::update, Status::duplicate_key, 1), IsEmpty());
  EXPECT_THAT(reports_after(Operation::update, Status::duplicate_key, 2),
              ElementsAre("OVRMA01A 3 5"));

  registration.fill(R::all_documents, ' ');
  // Nothing is made to fail here, as the count of zero says. The blank documents alone bring about
  // the report.
  EXPECT_THAT(reports_after(Operation::update, Status::ok, 0), ElementsAre("OVRMA01A 2 20"));
}

TEST_P(CashRegistrationTest, WhateverFailsTheRegistrationIsStoredOrTheFailureReported) {
  sweep_failures([&](Fault& fault) {
    // A registration left by an earlier round would satisfy the check below, so each round starts
    // with the table deleted.
    close_table(context, kStationRegistrations, kDeleteOnClose);
    user.watch().reports.clear();
    fault.strikes(user.watch(), [&] { EXPECT_EQ(deposit.print_and_store(context), "99"); });
    const std::vector<std::string> reports = user.watch().reports;
    // Both together are allowed. What is ruled out is a registration lost without a word.
    EXPECT_TRUE(stored().size() == 1 || !reports.empty());
  });
}

TEST_P(CashRegistrationTest, AnUnreadableAccountOrDocumentTypePrintsAndStoresNothing) {
  user.common().set(CommonArea::option_id, "FYeDT131");
  user.watch().answer_table("OBINA110", Operation::get_equal, Status::io_error);
  EXPECT_EQ(deposit.print_and_store(context), "99");
  EXPECT_EQ(logged_calls(), 0);

  // The failure of OBINA110 has been used up, so the second call gets past it and fails further
  // on, at OBINA59.
  user.watch().answer_table("OBINA59", Operation::get_equal, Status::io_error, 2);
  EXPECT_EQ(deposit.print_and_store(context), "99");
  // The call is logged between the two reads, so the first failure left no entry and this one
  // does.
  EXPECT_EQ(logged_calls(), 1);
  EXPECT_EQ(registration[R::form_mark], 'N');
  EXPECT_THAT(user.watch().reports, ElementsAre("OBINA110 5 2", "OBINA59 5 2"));
  EXPECT_THAT(installation.print_jobs(), IsEmpty());
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_P(CashRegistrationTest, TheTablesAreLeftClosedAndTheScratchTableEmpty) {
  deposit.print_and_store(context);
  EXPECT_THAT(user.records_of<DocumentTypeRecord>(kDocumentTypeScratch), IsEmpty());

  // Only a table that is opened anew heeds the command.
  user.common().set(CommonArea::command_text, "BUSCA VERMAL");
  deposit.print_and_store(context);
  // Had the first call left its table open, the second would have gone on using it, and no record
  // would be found here.
  EXPECT_THAT(user.records_of<R>(kRegistrations), SizeIs(1));
}

// The program's name becomes part of the test's name, so it may contain just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Both, CashRegistrationTest, ::testing::Values(kFull, kReduced),
                         [](const auto& program) { return std::string(program.param); });

}  // namespace
}  // namespace vermalia::testing
