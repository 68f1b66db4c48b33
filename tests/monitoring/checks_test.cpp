// The findings of both monitors, on plain facts.
#include "monitoring/checks.h"

#include <algorithm>
#include <span>

#include "support/vocabulary.h"

namespace vermalia::testing {
namespace {

using Run = std::span<const int>;
using Facts = OperationFacts<Run>;
using Change = void (*)(AlertLimits&, Facts&);

// The check takes any list of movements, so plain numbers do here. The tests compare only how many
// there are, two for the look-back and one for the split payments, which tells the windows apart.
constexpr int kLookBackMovements[] = {1, 2};
constexpr int kSplitMovements[] = {3};
constexpr std::string_view kLocality = "0015000100020000";

// The limits lie apart, so that an amount between two of them exceeds only the lower.
AlertLimits limits() {
  // An amount of 200.01 therefore exceeds the profile limit and the payment threshold but not the
  // locality threshold, and 300.01 exceeds all three.
  return {.profile_limit = units(100),
          .payment_threshold = units(200),
          .checks_locality = true,
          .locality_threshold = units(300)};
}

Facts quiet_operation() {
  // Every sum is 1.00, below each limit, so a case has to raise only the one it is about. The
  // windows still have a first day and movements, so a check that copied them into the alert
  // without a finding would show up.
  return {.day = Date(20260310),
          .total = units(1),
          .look_back = {Date(20251210), units(1), kLookBackMovements},
          .split_payments = {Date(20260307), units(1), kSplitMovements},
          .locality = kLocality};
}

std::string window_of(std::string_view name, Money total, Run movements,
                      const std::optional<Date>& from) {
  // An amount of 100.01 in the look-back window reads "look-back 10001 from 20251210, 2
  // movements".
  return concat(name, ' ', std::to_string(total.cents()), " from ",
                from ? std::to_string(from->number()) : "none", ", ",
                std::to_string(movements.size()), " movements");
}

// Each field that differs from an alert without findings, with amounts in cents.
Texts shown(const AlertFindings<Run>& findings) {
  const AlertRecord& alert = findings.alert;
  const AlertRecord none = AlertRecord::without_findings();
  Texts shown;
  // The parameter is generic because the fields differ in type. The text is built before the
  // comparison, whether or not it is then shown.
  const auto show = [&](auto field, std::string_view text) {
    if (alert[field] != none[field]) shown.emplace_back(text);
  };
  show(AlertRecord::profile_total,
       concat("profile ", std::to_string(alert[AlertRecord::profile_total].cents())));
  show(AlertRecord::payment_total,
       concat("payment ", std::to_string(alert[AlertRecord::payment_total].cents())));
  // Any one of the three parts is enough to show the window, so one filled in only partly appears
  // too, for example with "from none" or "0 movements", and matches no expected text.
  if (findings.look_back_from || !findings.look_back.empty() ||
      alert[AlertRecord::look_back_total] != Money()) {
    shown.push_back(window_of("look-back", alert[AlertRecord::look_back_total], findings.look_back,
                              findings.look_back_from));
  }
  if (findings.split_payments_from || !findings.split_payments.empty() ||
      alert[AlertRecord::split_total] != Money()) {
    shown.push_back(window_of("split", alert[AlertRecord::split_total], findings.split_payments,
                              findings.split_payments_from));
  }
  show(AlertRecord::customer_locality, concat("locality ", alert[AlertRecord::customer_locality]));
  show(AlertRecord::payoff_days,
       concat("payoff ", std::to_string(alert[AlertRecord::payoff_days])));
  show(AlertRecord::loan_code, concat("loan ", alert[AlertRecord::loan_code]));
  // The days of the windows are counted only afterwards.
  show(AlertRecord::look_back_days, "look-back days");
  // No case expects these two texts, so a check that set the number of days itself would fail the
  // comparison.
  show(AlertRecord::split_days, "split days");
  return shown;
}

const LoanRecord& loan() {
  // The facts hold only a pointer to the loan, so it has to outlive them. A static local does, and
  // each case gets the same one.
  static const LoanRecord loan = with(LoanRecord(), LoanRecord::currency_code, "001");
  return loan;
}

struct Case {
  std::string_view name;
  // A plain function pointer, so the changes can capture nothing and work only on the limits and
  // facts passed to them.
  Change change;
  Texts findings;
};

// Most limits are tried twice, at the exact amount and one cent above. The split-payment window is
// held against the payment threshold and not the profile limit: 200.00 is twice the profile limit
// and still gives nothing, while 200.01 is a finding. The texts stand in the order in which
// shown() adds them.
const Case kCases[] = {
    {"nothing exceeds a limit", [](AlertLimits&, Facts&) {}, {}},
    {"the total at the profile limit",
     [](AlertLimits&, Facts& operation) { operation.total = units(100); },
     {}},
    {"the total above the profile limit",
     [](AlertLimits&, Facts& operation) { operation.total = units(100) + kCent; },
     {"profile 10001"}},
    {"the total at the payment threshold",
     [](AlertLimits&, Facts& operation) { operation.total = units(200); },
     {"profile 20000"}},
    {"the total above the payment threshold",
     [](AlertLimits&, Facts& operation) { operation.total = units(200) + kCent; },
     {"profile 20001", "payment 20001"}},
    {"a distant office at the locality threshold",
     [](AlertLimits&, Facts& operation) {
       operation.total = units(300);
       // The office being distant is not enough: at exactly 300.00 the locality stays out of the
       // alert, and one cent more brings it in.
       operation.is_distant = true;
     },
     {"profile 30000", "payment 30000"}},
    {"a distant office above the locality threshold",
     [](AlertLimits&, Facts& operation) {
       operation.total = units(300) + kCent;
       operation.is_distant = true;
     },
     {"profile 30001", "payment 30001", "locality 0015000100020000"}},
    {"a near office above the locality threshold",
     [](AlertLimits&, Facts& operation) { operation.total = units(300) + kCent; },
     {"profile 30001", "payment 30001"}},
    {"a distant office with the locality check off",
     [](AlertLimits& limits, Facts& operation) {
       // Distance and amount are those of the case that does fire, so only the switch can account
       // for the missing locality.
       limits.checks_locality = false;
       operation.total = units(300) + kCent;
       operation.is_distant = true;
     },
     {"profile 30001", "payment 30001"}},
    {"the look-back window at the profile limit",
     [](AlertLimits&, Facts& operation) { operation.look_back.total = units(100); },
     {}},
    {"the look-back window above the profile limit",
     [](AlertLimits&, Facts& operation) { operation.look_back.total = units(100) + kCent; },
     {"look-back 10001 from 20251210, 2 movements"}},
    {"the split-payment window above the profile limit, at the payment threshold",
     [](AlertLimits&, Facts& operation) { operation.split_payments.total = units(200); },
     {}},
    {"the split-payment window above the payment threshold",
     [](AlertLimits&, Facts& operation) { operation.split_payments.total = units(200) + kCent; },
     {"split 20001 from 20260307, 1 movements"}},
    {"a loan, named though no finding",
     [](AlertLimits&, Facts& operation) { operation.loan = &loan(); },
     {"loan 001"}},
    {"a loan settled early",
     [](AlertLimits&, Facts& operation) {
       operation.loan = &loan();
       // One day is already a finding here; whatever allowance there is has been taken off before
       // the check sees this number.
       operation.settled_early_by = 1;
     },
     {"payoff 1", "loan 001"}},
};

// The loan is named for information only, so an alert that shows nothing else must not count as
// unusual.
bool is_a_finding(const std::string& shown) { return !shown.starts_with("loan "); }

TEST(AlertChecks, EachFindingFiresAboveItsLimitAndNotAtIt) {
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    // Limits and facts are built anew for each row, so no change carries over to the next.
    AlertLimits given_limits = limits();
    Facts operation = quiet_operation();
    row.change(given_limits, operation);
    const auto findings = check(given_limits, operation);
    ASSERT_TRUE(findings);
    EXPECT_EQ(shown(*findings), row.findings);
    EXPECT_EQ(findings->is_unusual, std::ranges::any_of(row.findings, is_a_finding));
  }
}

struct Sum {
  std::string_view name;
  // Returns a reference into the facts, so that one loop can overwrite each of the three sums in
  // turn.
  Money& (*of)(Facts&);
};

const Sum kSums[] = {
    {"the total", [](Facts& operation) -> Money& { return operation.total; }},
    {"the look-back window", [](Facts& operation) -> Money& { return operation.look_back.total; }},
    {"the split-payment window",
     [](Facts& operation) -> Money& { return operation.split_payments.total; }},
};

TEST(AlertChecks, ASumBeyondFifteenDigitsRefusesTheOperation) {
  for (const Sum& sum : kSums) {
    SCOPED_TRACE(sum.name);
    Facts operation = quiet_operation();
    // The other two sums stay at 1.00, so the outcome depends on this one alone. The largest
    // amount is accepted and, being far over the limits, reported as unusual.
    sum.of(operation) = kLargest;
    const auto largest = check(limits(), operation);
    ASSERT_TRUE(largest);
    EXPECT_TRUE(largest->is_unusual);

    sum.of(operation) = kLargest + kCent;
    const auto beyond = check(limits(), operation);
    // One cent more gives an error in place of findings. The assertion has to stop the test here,
    // since the error is read next.
    ASSERT_FALSE(beyond);
    EXPECT_EQ(beyond.error().source, kSumTooLarge.source);
  }
}

}  // namespace
}  // namespace vermalia::testing
