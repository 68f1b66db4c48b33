#include "registration/teller_window.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

class GivenRegistrationTest : public TellerWindow {
 protected:
  GivenRegistrationTest() { watch_printing(); }

  // The number on the form of one more deposit.
  std::string next_form_number() {
    sent.clear();
    deposit.registration.set(R::transaction_number, ++transaction);
    EXPECT_EQ(deposit.store_with_register_form(context), "99");
    return std::string(sent.at(1)[PrintServiceBlock::line_text].substr(55, 7));
  }

  TellerOperation deposit = deposit_of({}, units(500));
  int transaction = 0;
};

TEST_F(GivenRegistrationTest, StoresTheRecordAsGivenAndPrintsItOnce) {
  deposit.registration.set(R::operation_date, Date());
  const R as_given = deposit.registration;
  EXPECT_EQ(deposit.store_with_register_form(context), "99");
  EXPECT_EQ(deposit.store_with_register_form(context), "99");
  EXPECT_THAT(stored(), ElementsAre(as_given));
  EXPECT_THAT(sent, SizeIs(19));
  EXPECT_THAT(user.watch().reports, IsEmpty());
  EXPECT_THAT(user.records_of<DocumentTypeRecord>(kDocumentTypeScratch), IsEmpty());
}

TEST_F(GivenRegistrationTest, AFlaggedMovementIsLeftAlone) {
  deposit.movement.set(teller::MovementRecord::kind, 'B');
  EXPECT_EQ(deposit.store_with_register_form(context), "00");
  EXPECT_THAT(stored(), IsEmpty());
  EXPECT_THAT(sent, IsEmpty());
}

TEST_F(GivenRegistrationTest, TheIntegrationCommandHoldsForTheCallOnly) {
  user.common().set(CommonArea::integration_command, "THE CALLER'S");
  const auto command = [&] { return trim_right(user.common()[CommonArea::integration_command]); };
  std::string during;
  user.watch().intercept("Impresoras", [&](Arguments) {
    during = command();
    return true;
  });
  deposit.store_with_register_form(context);
  EXPECT_EQ(during, "SI GRABA INTEGRA5");
  EXPECT_EQ(command(), "THE CALLER'S");
}

TEST_F(GivenRegistrationTest, FormsAreNumberedByUserOfficeAndDay) {
  EXPECT_EQ(next_form_number(), "0000001");
  EXPECT_EQ(next_form_number(), "0000002");
  const std::string stamps("\x00\x00\x00\x00\x1F\x02\x02\x60\x32\x0F\x01\x03\x04\x50\x0F", 15);
  EXPECT_EQ(user.records_of<Ovrma05Record>(kFormCounters).at(0).text(),
            concat("0001", "00000001", "001", "20260320", "000000002", stamps, "     "));

  user.watch().answer_record_manager(Operation::get_equal, Status::io_error, 1, 52);
  EXPECT_EQ(next_form_number(), "0000000");
  EXPECT_EQ(next_form_number(), "0000003");
  deposit.movement.set(teller::MovementRecord::office_code, "002");
  EXPECT_EQ(next_form_number(), "0000001");
  user.common().set(CommonArea::working_date, Date(20260321));
  EXPECT_EQ(next_form_number(), "0000001");
}

TEST_F(GivenRegistrationTest, FailuresAreReportedAndNothingIsPrinted) {
  TellerOperation anonymous = deposit;
  anonymous.registration.fill(R::all_documents, ' ');
  EXPECT_EQ(anonymous.store_with_register_form(context), "99");
  EXPECT_THAT(user.records_of<Ovrma05Record>(kFormCounters), IsEmpty());

  user.watch().answer_table("OBINA59", Operation::get_equal, Status::io_error, 2);
  EXPECT_EQ(deposit.store_with_register_form(context), "99");
  EXPECT_THAT(user.watch().reports, ElementsAre("OVRMA01A 2 20", "OBINA59 5 2"));
  EXPECT_THAT(sent, IsEmpty());
  EXPECT_THAT(stored(), SizeIs(1));
}

TEST_F(GivenRegistrationTest, WhateverFailsTheFormIsPrintedOrTheFailureReported) {
  sweep_failures([&](Fault& fault) {
    close_table(context, kStationRegistrations, kDeleteOnClose);
    user.watch().reports.clear();
    sent.clear();
    fault.strikes(user.watch(), [&] { deposit.store_with_register_form(context); });
    if (sent.empty()) {
      EXPECT_THAT(user.watch().reports, Not(IsEmpty()));
    } else {
      EXPECT_THAT(stored(), SizeIs(1));
    }
  });
}

}  // namespace
}  // namespace vermalia::testing
