// An institution with one borrower, whose loan movements of March 2026 are monitored.
#pragma once

#include <string>
#include <vector>

#include "fields/edited.h"
#include "support/vocabulary.h"
#include "tables/loan_alert_records.h"

namespace vermalia::testing {

using Movement = LoanMovementRecord;
using Parameters = Ovrma18ParameterRecord;

constexpr Date kDay{20260310};
constexpr Money kOutOfReach = units(9'000'000);

inline std::string written(Money amount) {
  return std::string(trim(edited("ZZZZZZZZZZZZ9.99", amount.cents())));
}

// As they come, the profile limit is 60,000.00 and the lowered payment threshold 49,999.00. The
// look-back window starts on 28 November 2025, and the split-payment window goes back three days.
// `parameters`, `borrower` and `loan` are stored as they stand at the first run.
class Lender {
 public:
  Lender() {
    store(user.context(), mail_settings(), office(kHomeOffice),
          office(kDistantOffice, kDistantLocality), operation_type(kLoanPayment),
          deductible_charge_type(), profile_switches(), profile_of(borrower));
  }

  Movement payment(Money amount, Date day = kDay, int transaction = 1) const {
    return loan_payment(loan, day, amount, transaction);
  }
  template <class... Layouts>
  void add(const Layouts&... records) {
    store(user.context(), records...);
  }
  void set_up() {
    if (!std::exchange(is_set_up_, true)) add(parameters, borrower, loan);
  }
  void run(std::string_view movement_key = {}) {
    set_up();
    monitor_loans(user.context(), Date(20260301), Date(20260331), movement_key);
  }

  bool failed() { return user.context().error_flagged(); }
  Texts work_files() const { return installation.work_files(); }

  // One text for each alert, such as "profile 70000.00, look-back 102 days 70000.00".
  Texts findings() {
    Texts texts;
    for (const auto& alert : user.records_of<AlertRecord>(kAlerts))
      texts.push_back(describe(alert));
    return texts;
  }
  // One text for each detail line: the alert's number, the kind, the date and the total.
  Texts lines() {
    using Line = AlertDetailRecord;
    Texts texts;
    for (const Line& line : user.records_of<Line>(kAlertDetails)) {
      texts.push_back(concat(std::to_string(line[Line::alert_key][AlertKey::sequence_counter]),
                             line[Line::line_kind], ' ', line.text(Line::movement_date), ' ',
                             written(line[Line::amounts].total())));
    }
    return texts;
  }

  Installation installation;
  Workstation user{installation};
  WatchedPlatform& watch = user.watch();
  Parameters parameters = loan_parameters();
  CustomerRecord borrower = customer(7);
  LoanRecord loan = loan_of(borrower, 5);

 private:
  static std::string describe(const AlertRecord& alert) {
    std::string text;
    const auto days = [&](auto field) { return std::to_string(alert[field]) + " days"; };
    const auto say = [&](auto total, const std::string& what) {
      if (!alert[total].is_zero()) text += concat(", ", what, ' ', written(alert[total]));
    };
    say(AlertRecord::profile_total, "profile");
    say(AlertRecord::look_back_total, "look-back " + days(AlertRecord::look_back_days));
    if (!is_all(alert[AlertRecord::customer_locality], '0')) text += ", locality";
    say(AlertRecord::payment_total, "payment");
    say(AlertRecord::split_total, "split " + days(AlertRecord::split_days));
    if (alert[AlertRecord::payoff_days] != 0) text += ", payoff " + days(AlertRecord::payoff_days);
    return text.erase(0, 2);
  }

  bool is_set_up_ = false;
};

class LoanMonitoringTest : public ::testing::Test, protected Lender {};

}  // namespace vermalia::testing
