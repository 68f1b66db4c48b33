// An institution whose March is scanned. Ana's limit is 60,000.00, payments count above 50,000.00
// and the locality above 10,000.00; the windows are 3 and 6 months.
#pragma once

#include "support/vocabulary.h"
#include "tables/case_records.h"

namespace vermalia::testing {

using Parameters = Ovrma42ParameterRecord;

constexpr Date kDay{20260310};
// An amount of 70,000.00 lies above both Ana's limit of 60,000.00 and the 50,000.00 above which
// payments count, so a single movement of it passes either mark.
constexpr Money kUnusual = units(70'000);

// The member initialisers run before the constructor body, so user, ana, loan and account are
// ready when add stores them. The order of declaration matters too: user is built on installation,
// and loan and account are built from ana, so each must stay below what it uses.
struct Scene {
  explicit Scene(const Parameters& parameters = scan_parameters()) {
    add(parameters, profile_switches(), mail_settings("correo"), office("000"), office(kHomeOffice),
        office(kDistantOffice, kDistantLocality), operation_type(kLoanPaymentByTransfer), ana,
        profile_of(ana), loan, account);
  }

  template <class... Layouts>
  void add(const Layouts&... records) {
    store(user.context(), records...);
  }

  // Copies both dates into the eight-character members and passes those, so the arguments outlive
  // the call. Besides the return code of 0, each scan checks that no work file is left behind. The
  // error flag is not checked here, so a test has to read it through is_flagged.
  void scan(std::string_view from = "20260301", std::string_view to = "20260331",
            std::string_view mode = " ") {
    first_day = from;
    last_day = to;
    EXPECT_EQ(user.call("OVRMR14", first_day, last_day, Chars<1>(mode), Bytes()), 0);
    EXPECT_THAT(installation.work_files(), IsEmpty());
  }

  std::vector<CaseRecord> cases() { return user.records_of<CaseRecord>(kCases); }
  std::vector<AlertRecord> alerts() { return user.records_of<AlertRecord>(kCaseAlerts); }
  std::vector<CaseDetailRecord> lines() { return user.records_of<CaseDetailRecord>(kCaseDetails); }
  std::vector<CaseNoticeRecord> notices() {
    return user.records_of<CaseNoticeRecord>(kCaseNotices);
  }

  // Each line as its kind, its date, its module and its total in cents: "M 20260310 004 150".
  Texts line_summaries() {
    Texts summaries;
    for (const CaseDetailRecord& line : lines()) {
      summaries.push_back(concat(line[CaseDetailRecord::line_kind], ' ',
                                 line.text(CaseDetailRecord::movement_date), ' ',
                                 line[CaseDetailRecord::source][MovementSource::module_code], ' ',
                                 std::to_string(line[CaseDetailRecord::amounts].total().cents())));
    }
    return summaries;
  }

  bool is_flagged() { return user.context().error_flagged(); }
  std::string message() { return std::string(trim_right(user.common()[CommonArea::message_text])); }

  Installation installation;
  Workstation user{installation};
  const CustomerRecord ana = customer(7);
  const LoanRecord loan = loan_of(ana);
  const SavingsAccountRecord account = account_of(ana);
  Chars<8> first_day;
  Chars<8> last_day;
};

}  // namespace vermalia::testing
