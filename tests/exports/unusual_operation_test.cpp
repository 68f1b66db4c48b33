/*
 * Checks the export of one alert, from stored records to the semicolon-separated line of the
 * report. Most tests store or change loans, customers, details and findings, call `call_ovrmr09`
 * with `header`, and then compare the report, single columns, the work line or the messages.
 * Stored records last through a test, so later steps build on earlier ones. One test lets the
 * monitoring raise the alert itself, and the last checks the wording of the findings without an
 * export.
 */
#include "exports/alert_reasons.h"
#include "exports/fixture.h"

namespace vermalia::testing {
namespace {

class UnusualOperation : public Exports {
 protected:
  LoanMovementRecord payment(int day, Money amount) const {
    return loan_payment(loan, Date::of(2026, 3, day), amount);
  }

  // The columns `first` to `last` of the one line that the alert gives.
  std::string exported(int first, int last) {
    call_ovrmr09(header);
    std::string cells;
    // Each cell gets its own semicolon, so an empty column still shows, as ";".
    for (int n = first; n <= last; ++n) cells += column_of(file(kUnusualReport), n).at(0) + ';';
    return cells;
  }

  template <class... Messages>
  void expect_empty_report(const Messages&... shown) {
    // Starting from an earlier report proves that the export emptied the file and did not just
    // fail to write one.
    write_file(place_of(kUnusualReport), kEarlierReport);
    call_ovrmr09(header);
    EXPECT_THAT(messages(), ElementsAre(shown...));
    EXPECT_THAT(files(), ElementsAre(kUnusualReport));
    EXPECT_EQ(file(kUnusualReport), "");
    EXPECT_FALSE(context.error_flagged());
  }

  AlertRecord findings() const {
    return with(AlertRecord::without_findings(), AlertRecord::alert_key,
                header[AlertHeaderRecord::alert_key]);
  }

  // Not const, because a test changes this copy and hands it to the export without storing it
  // again.
  AlertHeaderRecord header = store_alert(loan);
};

TEST_F(UnusualOperation, AnAlertBecomesOneLineWithTheTotalOfAllItsDetails) {
  const LoanMovementRecord transfer = with(
      payment(10, units(61'000)), LoanMovementRecord::operation_type_code, kLoanPaymentByTransfer);
  store_detail(header, transfer, 'M');
  store_detail(header, transfer, 'B');
  store_detail(header, payment(5, Money::from_cents(150'025)), 'A');
  // A detail of another alert must stay out of the total, which is 2 x 61,000.00 + 1,500.25 =
  // 123,500.25.
  store_detail(store_alert(loan, 2), payment(1, units(999)));
  std::string work_line;
  keep_work_file_in(work_line);

  call_ovrmr09(header);
  EXPECT_EQ(file(kUnusualReport), golden("exports/unusual_operation.txt"));
  EXPECT_THAT(files(), ElementsAre(kUnusualReport));
  EXPECT_THAT(messages(), IsEmpty());
  ASSERT_EQ(work_line.size(), 8793);
  // 20260305 is the day of the earliest detail, although it was stored last; 20260318 is the day
  // of none of them.
  EXPECT_EQ(work_line.substr(81, 16), "2026030520260318");
  EXPECT_EQ(work_line.substr(793), padded("PAGO DE CREDITO", 4000) +
                                       padded("Cliente ha superado su perfil transaccional", 4000));
}

TEST_F(UnusualOperation, UnknownCodesStandForThemselvesAndAnUnknownOfficeForTheInstitution) {
  LoanMovementRecord movement = payment(10, -units(5));
  movement.set(LoanMovementRecord::operation_type_code, "04987");
  movement.set(LoanMovementRecord::operation_class, '4');
  store_detail(header, movement);
  header.set(AlertHeaderRecord::currency_code, "123");
  replace(
      with(with(ana, CustomerRecord::office_code, "777"), CustomerRecord::country_code, "0002"));
  // Column 8 has SEDE1 in place of office 777, column 9 the last two digits of 04987, column 10
  // class 4 as 04, and column 12 the amount of -5 without its sign.
  EXPECT_EQ(exported(7, 16), ";SEDE1;87;04;0100010001000001;5.00;123;20260310;;1;");
}

TEST_F(UnusualOperation, TheActivityIsTheApplicationsFirstOrElseTheProducts) {
  LoanApplicationRecord application =
      with(application_of(loan), LoanApplicationRecord::activity_codes[0], "0012345");
  // `with` leaves `application` as it was, with only slot 0 filled. That slot gives no activity;
  // slot 6 does.
  replace(with(application, LoanApplicationRecord::activity_codes[6], kActivity));
  EXPECT_EQ(exported(29, 29), "0004711;");
  // Slot 2 comes before slot 6 and decides, even though its code comes out as zeros.
  replace(with(with(application, LoanApplicationRecord::activity_codes[6], kActivity),
               LoanApplicationRecord::activity_codes[2], "9999999"));
  EXPECT_EQ(exported(29, 29), "0000000;");
  replace(application);
  EXPECT_EQ(exported(29, 29), ";");

  // The application has only slot 0 again, so the activity now comes from the product, even once
  // the loan is erased. A failed read leaves the column empty, but the line is still written.
  LoanProductRecord product;
  product.set(LoanProductRecord::product_key, "0001010001");
  store(context, with(product, LoanProductRecord::activity_code, kActivity));
  EXPECT_EQ(exported(29, 29), "0004711;");
  erase(loan);
  EXPECT_EQ(exported(29, 29), "0004711;");
  user.watch().answer_table("OPSAA488", Operation::get_equal, Status::io_error);
  EXPECT_EQ(exported(29, 29), ";");
}

TEST_F(UnusualOperation, AnAlertWithoutDetailsIsStillReportedAfterAMessage) {
  // Column 12 is the total: zero is written as .00, without a digit before the point.
  EXPECT_EQ(exported(9, 15), ";;;.00;;;;");
  store_detail(store_alert(loan, 2), payment(1, units(999)));
  EXPECT_EQ(exported(9, 15), ";;;.00;;;;");
  EXPECT_THAT(messages(), ElementsAre("000110522", "000110522"));
}

TEST_F(UnusualOperation, WithoutFindingsOrACustomerTheReportIsEmpty) {
  erase(findings(), kAlerts);
  expect_empty_report("000110522", "000110314", "001105253");
  store_detail(header, payment(10, units(61'000)));
  // The stored detail takes away 000110522, but the findings are still missing.
  expect_empty_report("000110314", "001105253");
  close_table(context, kAlerts, kDeleteOnClose);
  // Now the whole table is gone, not just its record, and 000110522 is back although the detail is
  // still stored.
  expect_empty_report("000110522", "000110314", "001105253");
  store_in(context, kAlerts, findings());
  // The record exists again but holds no finding, so there is no reason to report and one message
  // remains.
  expect_empty_report("001105253");
  user.watch().answer_record_manager(Operation::get_equal, Status::end_of_file, 1,
                                     AlertRecord::kSize);
  expect_empty_report("000110522", "001105253");
  erase(ana);
  // A missing customer gives its own message and none of the others.
  expect_empty_report("000010844");
}

TEST_F(UnusualOperation, ATotalThatDoesNotFitIsNotReported) {
  // Each amount fits by itself; only the sum is one cent too large.
  store_detail(header, payment(10, Money::from_cents(Money::kLargestCents)));
  store_detail(header, payment(11, Money::from_cents(1)));
  expect_empty_report("000010849");
}

using MonitoredLoan = Exports;

// The two payments together exceed the profile limit of 60,000.00. The second counts twice in the
// total: as the operation, and as a movement of the look-back window.
TEST_F(MonitoredLoan, AnAlertOfTheMonitoringComesOutAsAnUnusualOperation) {
  // The first payment lies before the monitored month and counts only through the look-back
  // window. The total is 45,000 + 20,000 + 45,000 = 110,000.00.
  store(context, profile_of(ana), loan_payment(loan, Date(20260220), units(20'000)),
        loan_payment(loan, Date(20260310), units(45'000)));
  monitor_loans(context, Date(20260301), Date(20260331));
  const auto headers = user.records_of<AlertHeaderRecord>(kAlertHeaders);
  ASSERT_EQ(headers.size(), 1);

  call_ovrmr09(headers[0]);
  EXPECT_EQ(file(kUnusualReport), golden("exports/monitored_operation.txt"));
  EXPECT_THAT(messages(), IsEmpty());
}

TEST(AlertReasons, EachFindingHasItsTextInTheOrderOfTheChecks) {
  // The length is needed because the text starts with zero bytes, where a plain C string would
  // end.
  const std::string one_cent("\0\0\0\0\0\0\0\x1C", 8);
  const std::tuple<size_t, std::string, std::string> findings[] = {
      {20, one_cent, "Cliente ha superado su perfil transaccional"},
      {32, "\x10", "Cliente con acumualdo que supera su perfil transaccional"},
      {40, "0015", "Cliente ha realizado la operacion fuera de su localidad"},
      {59, " 1", "Prestamo con pago de un tercero"},
      {119, one_cent, "Cliente con pagos superiores"},
      {131, one_cent, "Cliente con pagos fraccionados superiores"},
      {139, "0001", "Cliente ha liquidado su prestamo anticipadamente"}};
  const auto put = [](AlertRecord& alert, size_t offset, std::string_view bytes) {
    put_text(alert.bytes().subspan(offset, bytes.size()), bytes);
  };
  // The base record holds values that come close to a finding but must give no reason, and each
  // case below is laid over it.
  AlertRecord none = AlertRecord::without_findings();
  put(none, 27, "\x0D");                // a negative zero
  put(none, 32, std::string(8, '\0'));  // no sign at all
  put(none, 44, "0001");
  EXPECT_EQ(exports::reasons_of(none), "");

  AlertRecord all = none;
  std::string joined;
  for (const auto& [offset, bytes, reason] : findings) {
    AlertRecord one = none;
    put(one, offset, bytes);
    EXPECT_EQ(exports::reasons_of(one), reason);
    put(all, offset, bytes);
    joined += " , " + reason;
  }
  // Every reason was added with " , " in front, so the first three characters are dropped.
  EXPECT_EQ(exports::reasons_of(all), joined.substr(3));
}

}  // namespace
}  // namespace vermalia::testing
