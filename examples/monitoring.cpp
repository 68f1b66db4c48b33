// The two monitors. Every customer's limit is 150% of a profile of 40,000.00, that is 60,000.00.
#include "account.h"
#include "month.h"
#include "tables/loan_alert_records.h"
#include "vermalia/vermalia.h"

namespace example {
namespace {

// Checks the addressee before printing, so a notice to anyone else ends the run here instead of
// being shown.
void show_notice(const Path& notice) {
  expect_in(notice, concat("To: ", kComplianceOfficer));
  show(notice);
}

void monitor_the_loans(Institution& institution) {
  // One payment of 80,000.00 passes the limit of 60,000.00 by itself, so the search of March must
  // give exactly one alert.
  institution.book(loan_payment(institution.loan, march(20), units(80'000), 105));

  institution.choose("MONITOREO DE PRESTAMOS", march(31));
  Chars<8> start("20260301");
  Chars<8> end("20260331");
  Chars<1> whole_period("T");
  Chars<47> no_movement;
  called(OVRMR07(&institution.common, &start, &end, &whole_period, &no_movement));
  institution.expect_no_error();

  const auto alerts = institution.records_of<AlertRecord>(kAlerts);
  // A wrong count throws, so the index below is reached only when there is a record to read. That
  // record holds the whole 80,000.00, not the 20,000.00 above the limit.
  expect("alerts", alerts.size(), 1U);
  expect("the amount over the limit", alerts[0][AlertRecord::profile_total], units(80'000));
  tell("OVRMR07", "A shop paid 80,000.00 on its loan on 20 March: 1 alert, and its notice.");
  show_notice("outbox/00000001.eml");
}

void scan_the_month(Institution& institution) {
  institution.choose("OPERACIONES INUSUALES", march(31));
  Chars<8> first_day("20260301");  // both days come back changed
  Chars<8> last_day("20260331");
  Chars<1> whole_period("T");
  called(OVRMR14(&institution.common, &first_day, &last_day, &whole_period, nullptr));
  institution.expect_no_error();

  // Customers are taken in the order of their documents. Ana's 40,500.00 stay within her limit.
  const auto cases = institution.records_of<AlertRecord>(kCaseAlerts);
  expect("cases", cases.size(), 2U);
  expect("Luis's amount over the limit", cases[0][AlertRecord::profile_total], units(70'000));
  expect("the shop's amount over the limit", cases[1][AlertRecord::profile_total], units(80'000));
  tell("OVRMR14", "Luis's deposit and the shop's payment are unusual: 2 cases, and their notices.");
  show_notice("outbox/00000002.eml");
  show_notice("outbox/00000003.eml");
}

}  // namespace

void watch_the_movements(Institution& institution) {
  heading("Monitoring, on 31 March");
  // The loans must come first. The scan finds its second case in the payment booked there, and its
  // notices follow the loan's in the outbox, as numbers 2 and 3.
  monitor_the_loans(institution);
  scan_the_month(institution);
}

}  // namespace example
