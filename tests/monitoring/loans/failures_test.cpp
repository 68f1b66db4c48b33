/*
 * Makes single calls of the loan monitoring fail and checks what a broken run leaves behind: whole
 * alerts or none, an error flag and the closing mails. The first tests aim at chosen calls through
 * the watch, whose handlers return true to answer a call themselves and false to let it go on. The
 * sweep at the end strikes one call after another and runs the monitoring again to see that it
 * catches up.
 */
#include "monitoring/loans/loans_fixture.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Failures = LoanMonitoringTest;

TEST_F(Failures, ARefusedCommitLeavesNoAlertAndIsFollowedByACompletionNotice) {
  user.common().set(CommonArea::message_text, "Sin espacio");
  add(payment(units(70'000)), payment(units(70'000), kDay, 2));
  // The alert is already written when its transaction is refused at the end, so the empty findings
  // below show that it was taken back.
  watch.answer_table("TRANSAC", Operation::end_transaction, Status::disk_full);
  run();

  EXPECT_TRUE(failed());
  EXPECT_THAT(findings(), IsEmpty());
  ASSERT_THAT(watch.mails, SizeIs(2));
  EXPECT_EQ(watch.mails[1][4], kComplianceOfficer);
  EXPECT_THAT(watch.mails[1][9], StartsWith(" Confirmando la culminacion"));
  EXPECT_THAT(watch.mails[1][11], HasSubstr("solicitado Sin espacio"));
}

TEST_F(Failures, ARefusedBeginStillEndsWithTheTypesClosedAndTheEarlierAlertStampedAgain) {
  add(payment(units(70'000)), payment(units(70'000), kDay, 2));
  watch.intercept("SDAXA62", [this](Arguments /*arguments*/) {
    // Set up only from within the run, so that the transaction of the first alert can begin before
    // the refusals start.
    watch.answer_table("TRANSAC", Operation::begin_concurrent_transaction,
                       Status::transaction_active);
    return false;
  });
  watch.intercept("OKTUA12", [this](Arguments arguments) {
    const bool closes = arguments.as<OperationArgument>(1).value() == 1;
    // Moves the clock at the closing call, so that the time found in the alert proves it was
    // stamped after that and not only when it was written.
    if (closes) installation.now.time = Time(11000000);
    return false;
  });
  run();

  EXPECT_TRUE(failed());
  EXPECT_THAT(watch.mails, SizeIs(1));
  const auto alerts = user.records_of<AlertRecord>(kAlerts);
  ASSERT_THAT(alerts, SizeIs(1));
  EXPECT_EQ(alerts[0][AlertRecord::stamp][AuditStamp::time], Time(11000000));
}

TEST_F(Failures, OnlyTheEndOfTheTableEndsTheSelectionOrAWindow) {
  add(payment(units(100)));
  const auto fails_on = [this](int call, Status status) {
    watch.intercept("OPSAA58", [=](Arguments arguments) mutable {
      // The count is the handler's own copy. With call 3 it goes 2, 1, 0 and strikes the third
      // call; after that it is negative and never strikes again.
      if (--call != 0) return false;
      arguments.as<StatusArgument>(11) = static_cast<int>(status);
      return true;
    });
    // The flag would otherwise carry over from the run before and make this one look failed.
    user.context().clear_error_flag();
    run();
    return failed();
  };
  // The selection makes the first two calls, and the windows the other two.
  for (const int call : {1, 2, 3, 4}) {
    SCOPED_TRACE(call);
    EXPECT_TRUE(fails_on(call, Status::key_not_found));
    // A file that is not open ends the run only at the second call of the selection; at the other
    // three calls the run goes through.
    EXPECT_EQ(fails_on(call, Status::not_open), call == 2);
    EXPECT_FALSE(fails_on(call, Status::end_of_file));
  }
}

TEST(Overflow, ASumBeyondFifteenDigitsFailsTheRunAndIsNeverStored) {
  // The extra cent comes once under transaction 1 and once under transaction 2; either way the run
  // fails and stores no findings.
  for (const int second_transaction : {1, 2}) {
    Lender lender;
    const Money largest = Money::from_cents(Money::kLargestCents);
    lender.add(lender.payment(largest), lender.payment(kCent, kDay, second_transaction));
    lender.run();
    EXPECT_TRUE(lender.failed());
    EXPECT_THAT(lender.findings(), IsEmpty());
  }
}

// The limit is zero whatever the profile, and the office is not read, since a failure of either
// read changes the findings without ending the run.
void prepare_two_alerts(Lender& lender) {
  lender.parameters.set(Parameters::profile_percentage, 0);
  lender.parameters.set(Parameters::locality_check_switch, 'N');
  const Movement instalment = with(lender.payment(units(30'000)), Movement::movement_class, "08");
  // The two instalments make one operation of 60,000.00. With 500.00 taken off each, the split
  // window holds 59,000.00, and the 100.00 of 20 March brings the look-back to 59,100.00.
  lender.add(charge_on(lender.loan, units(500)), instalment, instalment,
             lender.payment(units(100), Date(20260320)));
  lender.set_up();
}

TEST(Sweep, EveryAlertIsWholeOrAbsentAndARunCutShortSaysSo) {
  const Texts all_findings{
      "profile 60000.00, look-back 102 days 59100.00, payment 60000.00, split 3 days 59000.00",
      "profile 100.00, look-back 112 days 100.00"};
  const Texts all_lines{"1A 20260310 60000.00", "1B 20260310 60000.00", "1M 20260310 60000.00",
                        "1A 20260320 100.00",   "2A 20260320 100.00",   "2M 20260320 100.00"};
  // Lines expected for none, one and two alerts. The first alert has four, since its look-back
  // also lists the movement of 20 March.
  const int lines_of_alerts[] = {0, 4, 6};
  Texts survived;

  sweep_failures([&](Fault& fault) {
    Lender lender;
    prepare_two_alerts(lender);
    fault.strikes(lender.watch, [&] { lender.run(); });

    const Texts findings = lender.findings();
    const size_t count = findings.size();
    // The count is used as an index below, so a larger one has to stop here; the assertion leaves
    // only this lambda, and thus this fault.
    ASSERT_LE(count, 2);
    EXPECT_EQ(findings, Texts(all_findings.begin(), all_findings.begin() + count));
    EXPECT_EQ(lender.lines(), Texts(all_lines.begin(), all_lines.begin() + lines_of_alerts[count]));
    EXPECT_THAT(lender.user.records_of<AlertHeaderRecord>(kAlertHeaders), SizeIs(count));
    EXPECT_THAT(lender.user.records_of<NoticeLogRecord>(kAlertNotices), SizeIs(count));
    // Both alerts may be there although the run failed, since a fault can strike after the second
    // one is stored.
    EXPECT_TRUE(count == 2 || lender.failed());
    if (fault.what() == "remove file") {
      EXPECT_FALSE(lender.failed());
    } else {
      EXPECT_THAT(lender.work_files(), IsEmpty());
    }
    if (!lender.failed()) survived.push_back(fault.what());

    // The second run has to add just the alerts that the first one missed, without repeating those
    // already stored.
    lender.run();
    EXPECT_EQ(lender.lines(), all_lines) << "after a second run";
  });
  // The only files whose opening or writing may fail unnoticed are the copies of the two mails.
  EXPECT_EQ(std::ranges::count(survived, "open file"), 2);
  EXPECT_EQ(std::ranges::count(survived, "write file"), 2);
  EXPECT_EQ(std::ranges::count(survived, "read next file"), 0);
}

}  // namespace
}  // namespace vermalia::testing
