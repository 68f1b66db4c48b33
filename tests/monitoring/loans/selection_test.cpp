/*
 * Checks which loan movements the monitoring takes up, how it groups them into alerts and when a
 * run stops early. The tests store movements that differ in one property, run the monitoring and
 * compare the transaction numbers or findings of the alerts. A run without a key covers March
 * 2026, while a run with a movement key takes that movement alone. The last test checks the number
 * of alerts against a generated institution.
 */
#include "monitoring/loans/loans_fixture.h"
#include "monitoring/work_file_names.h"

namespace vermalia::testing {
namespace {

// Above both the profile limit of 60,000.00 and the payment threshold of 49,999.00, so a single
// movement is enough for an alert.
constexpr Money kUnusual = units(70'000);

// The movement's key alone does not make an exclusion match: with a blank tail in place of zeros
// the movement is still alerted.
ExclusionRecord exclusion_of(const Movement& movement, char tail = '0') {
  ExclusionRecord exclusion;
  exclusion.set(ExclusionRecord::excluded_movement, movement[Movement::movement_key]);
  exclusion.fill(ExclusionRecord::key_1_tail, tail);
  return exclusion;
}

class Selection : public LoanMonitoringTest {
 protected:
  // The transaction number of each alert.
  std::vector<int64_t> alerted() {
    // The numbers come in the order of the header table, which need not be the order in which the
    // movements were added.
    std::vector<int64_t> numbers;
    for (const auto& header : user.records_of<AlertHeaderRecord>(kAlertHeaders)) {
      numbers.push_back(read_digits(header[AlertHeaderRecord::transaction_number]));
    }
    return numbers;
  }
  Movement unusual(int transaction, Date day = kDay) const {
    return payment(kUnusual, day, transaction);
  }
};

// Both ends of the month count: 2 and 3 are in, 1 and 4 are out. State '2' passes where '0' does
// not, and 10 stays because its exclusion has a blank tail. In the result 3 comes last, as it
// falls on 31 March.
TEST_F(Selection, TakesThePeriodsMovementsOfTheWatchedKindsThatAreNotExcluded) {
  add(unusual(1, Date(20260228)), unusual(2, Date(20260301)), unusual(3, Date(20260331)),
      unusual(4, Date(20260401)), with(unusual(5), Movement::operation_code, "009924"),
      with(unusual(6), Movement::movement_class, "13"), with(unusual(7), Movement::state, '0'),
      with(unusual(8), Movement::state, '2'), unusual(9), exclusion_of(unusual(9)), unusual(10),
      exclusion_of(unusual(10), ' '), with(unusual(11), Movement::institution_code, "0002"));
  run();
  EXPECT_THAT(alerted(), ElementsAre(2, 8, 10, 3));
  EXPECT_FALSE(failed());
  EXPECT_THAT(work_files(), IsEmpty());
}

TEST_F(Selection, TheSwitchTurnsTheExclusionListOff) {
  parameters.set(Parameters::exclusion_list_switch, 'S');
  add(unusual(1), exclusion_of(unusual(1)));
  run();
  EXPECT_THAT(alerted(), ElementsAre(1));
}

// Only the 5.00 payment can be alerted. Its look-back total is 5.00 + 70,000.00 = 70,005.00, so
// the excluded movement counts, while the void and the unwatched one add nothing.
TEST_F(Selection, TheWindowsCountAnExcludedMovementButNoVoidOrUnwatchedOne) {
  add(unusual(1), exclusion_of(unusual(1)), with(unusual(2), Movement::state, '0'),
      with(unusual(3), Movement::operation_code, "009989"), payment(units(5), kDay, 4));
  run();
  EXPECT_THAT(findings(), ElementsAre("look-back 102 days 70005.00, split 3 days 70000.00"));
}

// Two instalments of 30,000.00 make one payment of 60,000.00: above the payment threshold, but not
// above the equal profile limit, so no profile finding. The look-back total is 30,000 + 30,000 +
// 70,000 + 70,000. The movement at the distant office gets an alert of its own.
TEST_F(Selection, InstalmentsAreOneAggregateAndOtherClassesShareItsAlert) {
  const Movement instalment = payment(units(30'000));
  add(instalment, with(instalment, Movement::instalment_code_1, "02"),
      with(unusual(1), Movement::movement_class, "14"),
      with(unusual(1), Movement::office_code, kDistantOffice));
  run();
  EXPECT_THAT(findings(),
              ElementsAre("look-back 102 days 200000.00, payment 60000.00, split 3 days 200000.00",
                          "profile 70000.00, look-back 102 days 70000.00, locality, "
                          "payment 70000.00, split 3 days 70000.00"));
}

// The split window reaches back from 10 June to 7 June inclusive: 2,000 + 70,000 + 70,000 =
// 142,000.00. Movement 2 counts there but gets no alert, as only the given key is evaluated.
TEST_F(Selection, ModeRTakesOneMovementOfAnyDate) {
  const Movement old = unusual(1, Date(20250610));
  add(payment(units(2'000), Date(20250607)), old, unusual(2, Date(20250610)), unusual(3));
  run(old[Movement::movement_key]);
  EXPECT_THAT(alerted(), ElementsAre(1));
  EXPECT_THAT(findings(), ElementsAre("profile 70000.00, look-back 0 days 70000.00, "
                                      "payment 70000.00, split 3 days 142000.00"));
}

TEST_F(Selection, ModeRRefusesAnotherInstitutionsMovement) {
  const Movement foreign = with(unusual(1), Movement::institution_code, "0002");
  // The borrower is stored under the other institution too, so a missing customer cannot be what
  // makes the run fail.
  add(foreign, with(borrower, CustomerRecord::institution_code, "0002"));
  run(foreign[Movement::movement_key]);
  EXPECT_THAT(alerted(), IsEmpty());
  EXPECT_TRUE(failed());
}

// Customer 3 is exempt and 8 is not stored. The run alerts 7, reports 8 and ends there, which is
// why 9 has no alert although it is stored.
TEST_F(Selection, PassesOverExemptCustomersAndStopsAtAMissingOne) {
  const auto exempt = with(customer(3), CustomerRecord::type_code, kExemptType);
  add(customer_type(kExemptType, "07", "EXENTO"), exempt, customer(9), unusual(7));
  for (const int number : {3, 8, 9}) {
    add(loan_payment(loan_of(customer(number)), kDay, kUnusual, number));
  }
  run();
  EXPECT_THAT(alerted(), ElementsAre(7));
  EXPECT_THAT(watch.messages, ElementsAre("000010844"));
  EXPECT_FALSE(failed());
  EXPECT_THAT(work_files(), IsEmpty());
}

TEST_F(Selection, WithoutParametersTheRunEndsInSilence) {
  parameters.set(Parameters::institution_code, "0002");
  add(unusual(1));
  run();
  EXPECT_THAT(alerted(), IsEmpty());
  EXPECT_THAT(watch.messages, IsEmpty());
  EXPECT_FALSE(failed());
}

// The same 100.00 is within the profile in the first call and above it in the second, so the
// second call cannot have kept the first one's limit.
TEST_F(Selection, EveryCallStartsAfresh) {
  add(payment(units(100)));
  run();
  EXPECT_THAT(findings(), IsEmpty());

  close_table(user.context(), kInstitutionSwitches, 9999);
  run();
  EXPECT_THAT(findings(), ElementsAre("profile 100.00, look-back 102 days 100.00"));
}

TEST_F(Selection, NeitherTheUserIdNorTheDriveLetterCanMoveAWorkFile) {
  user.common().set_text(CommonArea::user_id, R"(..\..\x/)");
  add(unusual(1));
  run();
  EXPECT_THAT(alerted(), ElementsAre(1));
  EXPECT_FALSE(failed());

  user.common().set(CommonArea::drive_letter, '\\');
  // Each character of the user id other than the letter becomes an underscore, six before the x
  // and one after it, and so does the backslash given as drive. The rest of the name is the time,
  // 10:30:45.00.
  EXPECT_EQ(work_file_path(user.context(), ".dat"),
            R"(_:\qort\sistemas\temp\______x_10304500.dat)");
}

TEST(GeneratedInstitution, GetsOneAlertForEachUnusualLoanPayment) {
  Installation installation;
  Workstation user(installation);
  const auto months = generate(user.context(), {.unusual_share = 0.1});
  monitor_loans(user.context(), Date(20260301), Date(20260331));
  // Without this check, no unusual payments and no alerts would pass as equal.
  ASSERT_GT(months.back().unusual_loan_payments, 0);
  EXPECT_THAT(user.records_of<AlertRecord>(kAlerts), SizeIs(months.back().unusual_loan_payments));
}

}  // namespace
}  // namespace vermalia::testing
