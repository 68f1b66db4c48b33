// The checks that both monitors make in the same way.
#pragma once

#include <string_view>

#include "suite/customer_records.h"
#include "suite/dates.h"
#include "suite/loan_records.h"
#include "suite/lookup.h"
#include "suite/system_records.h"
#include "tables/alert_records.h"

namespace vermalia {

// A sum has more than the 15 digits of a stored amount.
constexpr Failure kSumTooLarge{"sum"};

// What loan payments are compared with: the stored threshold less 1.00, without its sign.
constexpr Money lowered_threshold(Money stored) { return (stored - Money::from_units(1)).abs(); }

// Reads each office once.
class OfficeCheck {
 public:
  explicit OfficeCheck(const Context& context);

  // Whether that office of the customer's institution lies outside the customer's province. So does
  // an office that is unknown, or cannot be read.
  bool is_distant(std::string_view office_code, const CustomerRecord& customer);

 private:
  CachedLookup<OfficeRecord> offices_;
};

struct EarlySettlementRule {
  Money least_total;
  int64_t term_percentage = 0;  // with more of the term left, a settlement is early
};

// The days that were left of the loan's term, when `total`, paid on `day`, settled it early.
// Otherwise zero, which is also what an alert holds for no such finding.
int days_settled_early(SuiteDates& dates, const EarlySettlementRule& rule, const LoanRecord& loan,
                       Date day, Money total);

// What the checks found about one operation. `Run` holds the movements of a window.
template <class Run>
struct AlertFindings {
  bool is_unusual = false;
  AlertRecord alert = AlertRecord::without_findings();  // still without key and stamp
  // The movements of each window whose check has fired.
  Run look_back;
  Run split_payments;

  // The record that keeps the findings under `key`, stamped as it is stored.
  AlertRecord alert_record(const Context& context, const AlertKey& key) const {
    AlertRecord record = alert;
    record.set(AlertRecord::alert_key, key);
    record.set(AlertRecord::stamp, audit_stamp(context));
    return record;
  }

  template <class Encoding>
  void note(Field<AlertRecord::kSize, Encoding> finding, typename Encoding::Value value) {
    alert.set(finding, value);
    is_unusual = true;
  }
  // `days` are those from the window's first day to the operation's.
  void note_look_back(int days, Money total, Run movements) {
    note(AlertRecord::look_back_days, days);
    note(AlertRecord::look_back_total, total);
    look_back = movements;
  }
  void note_split_payments(int days, Money total, Run movements) {
    note(AlertRecord::split_days, days);
    note(AlertRecord::split_total, total);
    split_payments = movements;
  }
  // Names the loan that the operation was made on, and notes whether it settled the loan early.
  void note_loan(SuiteDates& dates, const EarlySettlementRule& rule, const LoanRecord& loan,
                 Date day, Money total) {
    alert.set(AlertRecord::loan_code, loan[LoanRecord::currency_code]);
    const int days = days_settled_early(dates, rule, loan, day, total);
    if (days > 0) note(AlertRecord::payoff_days, days);
  }
};

}  // namespace vermalia
