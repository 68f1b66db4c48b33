/*
 * Runs the loan monitoring over March 2026 and checks what it leaves behind: alert headers,
 * alerts, detail lines, the notice and integration logs, and mails. Changes to `loan`, `borrower`
 * or `parameters` must come before the first run(), which stores them. The results are then read
 * back from the tables or from what `watch` recorded. Handlers set on `watch` step into a run
 * midway, to move the clock or to let a second user in.
 */
#include "monitoring/loans/loans_fixture.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;

const std::string kKey = "00012026000000000001";
// User 1 at station 1, at 10:30:45.00 on 20 March 2026.
const std::string kStamp = "\0\0\0\0\x1F\0\0\0\0\x1F\x01\x03\x04\x50\x0F\x02\x02\x60\x32\x0F"s;
// The s suffix keeps the zero bytes; a plain literal would end at its first byte and give an empty
// string.
const std::string kPacked70000 = "\0\0\0\0\x70\0\0\x0C"s;
// The long run of blanks after the name belongs to the logged text. The mail body shows only three
// of them.
const std::string kMessage =
    "Operacion inusual cliente :ANA HUERTAL ALBORNO                 Prestamo : 01-0001 0001/000005";

class Recording : public LoanMonitoringTest {
 protected:
  template <class Layout>
  Texts stored_in(const TableInterface& table) {
    Texts texts;
    for (const Layout& record : user.records_of<Layout>(table)) texts.emplace_back(record.text());
    return texts;
  }
  // Element 4 of a recorded mailer command follows "-t", and element 11, used further down, is the
  // body after "-b".
  Texts recipients() const {
    Texts addresses;
    for (const Texts& mail : watch.mails) addresses.push_back(mail[4]);
    return addresses;
  }
  // The table and the kind of change of each entry of the integration log.
  Texts logged() {
    Texts entries;
    for (const auto& entry : user.integration_log()) {
      // Checked while collecting, so a test that calls logged() also proves that its entries carry
      // this ten-character program tag.
      EXPECT_EQ(entry.text().substr(51, 10), "OVRMR07   ");
      entries.push_back(concat(entry.text().substr(18, 8), entry.text().substr(44, 2)));
    }
    return entries;
  }
};

TEST_F(Recording, StoresAnAlertWithAllSixFindingsByteForByte) {
  // The loan is changed before payment() builds a movement from it. Together with the movement's
  // own changes this adds locality and payoff to the four findings that a plain 70,000.00 raises.
  loan = with(settled_on(loan, kDay), LoanRecord::currency_code, kForeignCurrency);
  // 90 characters are more than the 80 that the notice log holds for a recipient: the log gets 80,
  // the mail goes to all 90.
  parameters.set(Parameters::mail_recipients[1], std::string(90, 'x'));
  Movement movement = payment(units(70'000), kDay, 42);
  movement.set(Movement::office_code, kDistantOffice);
  movement.set(Movement::instalment_code_1, "07");
  movement.set(Movement::remark, "CANCELACION");
  movement.set(Movement::operation_class, '9');
  add(movement);
  run();

  EXPECT_THAT(stored_in<AlertHeaderRecord>(kAlertHeaders),
              ElementsAre(concat(kKey, "00000007", "0100010001000005", std::string(17, '0'),
                                 "20260320", "20260310", "00", "000042", "009", " ", "00000000",
                                 std::string(4000, ' '), "I", kStamp)));
  EXPECT_THAT(stored_in<AlertRecord>(kAlerts),
              ElementsAre(concat(kKey, kPacked70000, "0102", kPacked70000, "0015000100020000",
                                 "001", std::string(60, ' '), kPacked70000, "0003", kPacked70000,
                                 "0676", kStamp)));
  // The detail line repeats the movement from position 83 on, so position 245 of the movement is
  // 245 - 83 = 162 in the body.
  std::string body(movement.text().substr(83));
  body[245 - 83] = kInCash;
  const auto line = [&](char kind) {
    return concat(kKey, "00000007", "0100010001000005", "20260310", "00412000042", "004001", "009",
                  kind, body);
  };
  // The three lines differ in their kind byte alone.
  EXPECT_THAT(stored_in<AlertDetailRecord>(kAlertDetails),
              ElementsAre(line('A'), line('B'), line('M')));
  EXPECT_THAT(stored_in<NoticeLogRecord>(kAlertNotices),
              ElementsAre(concat(kKey, padded(kComplianceOfficer, 80), std::string(80, 'x'),
                                 padded(kMessage, 250), kStamp)));
  ASSERT_THAT(recipients(), ElementsAre(kComplianceOfficer, std::string(90, 'x')));
  EXPECT_THAT(watch.mails[0][11], HasSubstr("solicitado Operacion inusual cliente :ANA HUERTAL "
                                            "ALBORNO   Prestamo : 01-0001 0001/000005   "));
}

// The two payments add up to 50,000.00, just above the payment threshold of 49,999.00 and below
// the profile limit of 60,000.00.
TEST_F(Recording, LogsEveryStoreAndARerunStoresAndMailsNothing) {
  add(payment(units(25'000)), payment(units(25'000)));
  const Texts entries{"OVRMA19 00", "OVRMA20 00", "OVRMA21 00", "OVRMA21 01",
                      "OVRMA22 00", "OVRMA24 00", "OVRMA24 00", "OVRMA24 01"};
  // Logs, lines and mails add up over both rounds, so equal results after the second show that the
  // rerun added nothing.
  for (int round = 0; round < 2; ++round) {
    run();
    EXPECT_EQ(logged(), entries);
    EXPECT_THAT(lines(), ElementsAre("1B 20260310 50000.00", "1M 20260310 50000.00"));
    EXPECT_THAT(watch.mails, SizeIs(1));
  }
}

TEST_F(Recording, StampsItsAlertsAgainAfterItsExitIsLogged) {
  add(payment(units(70'000)));
  // The clock jumps to 11:00:00.00 when the run logs its own usage. The header keeps 10:30:45.00,
  // while the alert carries the later time and so was stamped after that call.
  watch.intercept("Sdaxr974", [this](Arguments arguments) {
    if (holds(arguments.as<UsageRecord>(1)[UsageRecord::program_tag], "Ovrmr07")) {
      installation.now.time = Time(11000000);
    }
    return false;
  });
  run();
  const auto header = user.records_of<AlertHeaderRecord>(kAlertHeaders).at(0);
  const auto alert = user.records_of<AlertRecord>(kAlerts).at(0);
  EXPECT_EQ(header[AlertHeaderRecord::stamp][AuditStamp::time], Time(10304500));
  EXPECT_EQ(alert[AlertRecord::stamp][AuditStamp::time], Time(11000000));
}

// Customer 3 is alerted first, with mail settings in place. The second notice must hold the
// borrower's text and nothing left over from that first one.
TEST_F(Recording, WithoutMailSettingsTheNoticeLogStillHasTheAlertsOwnText) {
  add(customer(3), loan_payment(loan_of(customer(3)), kDay, units(70'000)));
  run();
  watch.answer_table("SDAXA62", Operation::get_equal, Status::key_not_found);
  add(payment(units(70'000)));
  run();

  EXPECT_THAT(watch.mails, SizeIs(1));
  const auto notice = user.records_of<NoticeLogRecord>(kAlertNotices).at(1);
  EXPECT_EQ(trim_right(notice[NoticeLogRecord::notice_text]), kMessage);
}

// The missing address costs the mail and the log entry, but the alert itself is still stored.
TEST_F(Recording, WithoutAddressesThereIsNoMailAndNoNoticeLog) {
  parameters.set(Parameters::mail_recipients[0], "");
  add(payment(units(70'000)));
  run();
  EXPECT_THAT(findings(), SizeIs(1));
  EXPECT_THAT(watch.mails, IsEmpty());
  EXPECT_THAT(stored_in<NoticeLogRecord>(kAlertNotices), IsEmpty());
}

// The mail body loses the quote, semicolons, dollar sign, backquotes and ampersand but keeps the
// parentheses; the notice log keeps the name as it is.
TEST_F(Recording, AHostileNameReachesNoShell) {
  const std::string name = "\";touch a;$(touch b)`touch c`&";
  borrower.set(CustomerRecord::name, name);
  watch.delivers_mail = true;
  add(payment(units(70'000)));
  run();

  // A touch command that ran out of the name would create one of these files.
  for (const auto* file : {"a", "b", "c"}) {
    EXPECT_FALSE(std::filesystem::exists(installation.root() / file));
  }
  ASSERT_THAT(watch.mails, SizeIs(1));
  EXPECT_THAT(watch.mails[0][11], HasSubstr("cliente :touch a(touch b)touch c   Prestamo"));
  EXPECT_FALSE(std::filesystem::is_empty(installation.root() / "outbox"));
  EXPECT_THAT(stored_in<NoticeLogRecord>(kAlertNotices), ElementsAre(HasSubstr(name)));
}

TEST_F(Recording, AnOperationThatAnotherUserHasJustAlertedGetsNoSecondAlert) {
  add(payment(units(70'000)));
  Workstation rival(installation);
  rival.common().set(CommonArea::user_id, 2);
  // The rival's whole run takes place inside this call, so the first user's run finds the
  // operation already alerted. It ends without an alert, a mail or an error of its own.
  watch.intercept("Sdaxr30", [&](Arguments /*arguments*/) {
    monitor_loans(rival.context(), kDay, kDay);
    return false;
  });
  run();
  EXPECT_THAT(findings(), SizeIs(1));
  EXPECT_THAT(watch.mails, IsEmpty());
  EXPECT_FALSE(failed());
}

}  // namespace
}  // namespace vermalia::testing
