// An institution in March 2026, where an operation is relevant from 35,000.00.
#pragma once

#include <sstream>

#include "support/golden.h"
#include "support/vocabulary.h"
#include "tables/loan_alert_records.h"

namespace vermalia::testing {

// The closing backslash lets a file name be appended directly.
constexpr std::string_view kExportFolder = R"(C:\qort\exportar\)";
constexpr std::string_view kEarlierReport = "an earlier report\r\n";

// The file names, as they lie in the folder.
constexpr std::string_view kRelevantReport = "1r123452603.002";
constexpr std::string_view kIncludedFile = "1r123452603.inc";
// `OVRMR06` hands this name back with a capital T, but in the folder it is found in lower case.
constexpr std::string_view kIndexedWorkFile = "t0765432603.002";
constexpr std::string_view kUnusualReport = "2765432260320.002";
constexpr std::string_view kCaseReport = "3r123452603.002";

// The column of that number, counted from 1, of every line.
inline Texts column_of(const std::string& report, int number) {
  Texts cells;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream columns(line);
    cells.emplace_back();
    // `number` must not exceed the columns of the line: once the line is used up, `getline` leaves
    // the cell as it was, and the last column would pass for the one asked for.
    for (int i = 0; i < number; ++i) std::getline(columns, cells.back(), ';');
  }
  return cells;
}

class Exports : public ::testing::Test {
 protected:
  // The changes to `ana` and `firm` must come before `store`, since the tables receive the records
  // as they are then. A test that wants other values uses `replace` or `erase`.
  Exports() {
    store_catalogues(context);
    store_parameters(context, Date(20260301), Date(20260331));
    // The final A is a separate argument because a hexadecimal escape takes in every hex digit
    // that follows, and "\xCDA" would no longer be one byte.
    ana.set(CustomerRecord::given_names, concat("  ANA   MAR\xCD", 'A'));
    firm.set(CustomerRecord::country_code, "0002");
    firm.set(CustomerRecord::interior, "B");
    firm.set(CustomerRecord::block, "12345");
    firm.set(CustomerRecord::plot, "4");
    CustomerRegistryRecord registry;
    registry.set_text("000100000007HUAA800615MXX01");
    store(context, ana, registry, loan, application_of(loan), firm);
  }

  template <class Layout>
  void erase(const Layout& record, const TableInterface& table = table_of(Layout())) {
    // The qualification is needed: inside the class, the plain name would find this member instead
    // of the builders' function.
    builders::erase(context, record, table);
  }
  template <class Layout>
  void replace(const Layout& record) {
    builders::replace(context, record);
  }

  std::filesystem::path place_of(std::string_view name) const {
    return installation.place_of(concat(kExportFolder, name));
  }
  std::string file(std::string_view name) const { return contents_of(place_of(name)); }
  Texts files() const { return installation.files_in(kExportFolder); }
  // Those shown since the last time of asking.
  Texts messages() { return std::exchange(user.watch().messages, {}); }

  // Keeps what the work file holds just before it is removed.
  void keep_work_file_in(std::string& contents) {
    // The handler holds `contents` by reference, so that string must live as long as removals may
    // still be intercepted.
    user.watch().intercept("REMOVE", [&](Arguments arguments) {
      contents = contents_of(installation.place_of(as_text(arguments.bytes(0))));
      return false;
    });
  }

  void call_ovrmr06() {
    // An answer of 0 is expected even when the export stops with a message; tests tell the two
    // apart by `messages()`. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(user.call("OVRMR06", parameters, from, to, period, work_name, final_name), 0);
  }
  // The others need only the first 30 characters of the parameters.
  Bytes identification() { return parameters.bytes().first(30); }
  void call_ovrmr11() { ASSERT_EQ(user.call("OVRMR11", identification(), from, to, period), 0); }
  // The header is taken by value because `start` is a writable view into it: what the program
  // writes there stays in the copy. The view ends with this call.
  void call_ovrmr09(AlertHeaderRecord header) {
    const Bytes start = header.bytes().first(69);
    ASSERT_EQ(user.call("OVRMR09", identification(), start, Bytes(), Bytes(), Bytes()), 0);
  }
  void call_ovrmr10(exports::CaseExportRecord record) {
    ASSERT_EQ(user.call("OVRMR10", identification(), record, Bytes(), Bytes(), period), 0);
  }
  void call_ovrmr12(Ovrma34Record record) {
    ASSERT_EQ(user.call("OVRMR12", identification(), record, Bytes(), Bytes(), period), 0);
  }

  // With the first finding, and as yet without detail lines.
  AlertHeaderRecord store_alert(const LoanRecord& on, int number = 1) {
    // Only the alert goes into its table; the header is returned without being stored. With number
    // 1 the key is "00012026000000000001".
    AlertHeaderRecord header = AlertHeaderRecord::initial();
    header.set_text(AlertHeaderRecord::alert_key, concat("00012026", digits(number, 12)));
    header.set(AlertHeaderRecord::customer_code, on[LoanRecord::customer_code]);
    header.set(AlertHeaderRecord::loan_number, on[LoanRecord::loan_number]);
    header.set(AlertHeaderRecord::working_date, Date(20260318));
    AlertRecord alert = AlertRecord::without_findings();
    alert.set(AlertRecord::alert_key, header[AlertHeaderRecord::alert_key]);
    alert.set(AlertRecord::profile_total, units(61'000));
    store_in(context, kAlerts, alert);
    return header;
  }
  void store_detail(const AlertHeaderRecord& header, const LoanMovementRecord& movement,
                    char kind = 'M') {
    // The line joins the alert's key to the movement's own reference and copies the movement's
    // body whole, so the movement itself need not be stored for it.
    AlertDetailRecord line;
    line.set(AlertDetailRecord::alert_key, header[AlertHeaderRecord::alert_key]);
    line.set(AlertDetailRecord::movement_reference,
             movement[LoanMovementRecord::movement_reference]);
    line.set(AlertDetailRecord::movement_type, movement[LoanMovementRecord::operation_code]);
    line.set(AlertDetailRecord::office_code, movement[LoanMovementRecord::office_code]);
    line.set(AlertDetailRecord::line_kind, kind);
    line.set(AlertDetailRecord::body, movement[LoanMovementRecord::body]);
    store_in(context, kAlertDetails, line);
  }

  // The order of these members matters: `user` needs the installation, `context` comes from
  // `user`, and `loan` is made from `ana`, all before the constructor's body runs.
  Installation installation;
  Workstation user{installation};
  const Context context = user.context();

  CustomerRecord ana = customer(7);
  CustomerRecord firm = company(10);
  const LoanRecord loan = loan_of(ana);

  exports::InstitutionReportParams parameters = report_parameters();
  // Both ends belong to the period, so setting `from` and `to` to the same date examines a single
  // day.
  Chars<8> from{"20260301"};
  Chars<8> to{"20260331"};
  Chars<8> period{"20260331"};
  // `OVRMR06` fills both names, padded with blanks to 42 characters.
  Chars<42> work_name;
  Chars<42> final_name;
};

}  // namespace vermalia::testing
