// The checks that both monitors make in the same way.
#pragma once

#include <optional>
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

// What a monitor judges an operation by. Each finding fires only above its limit.
struct AlertLimits {
  Money profile_limit;      // for the operation alone, and for its look-back window
  Money payment_threshold;  // for the operation alone, and for its split-payment window
  bool checks_locality = false;
  Money locality_threshold;

  // Whether the locality check applies to an operation of `total`. Only then are its offices read.
  bool checks_locality_of(Money total) const {
    return checks_locality && total > locality_threshold;
  }
};

// The movements of a window that ends on the operation's day, and what they come to. `Run` holds
// the movements.
template <class Run>
struct WindowTotal {
  Date first_day;
  Money total;
  Run movements;
};

// What the checks are made on: the plain facts about one operation.
template <class Run>
struct OperationFacts {
  Date day;
  Money total;
  WindowTotal<Run> look_back;
  WindowTotal<Run> split_payments;
  bool is_distant = false;    // whether it was made at an office outside the customer's province
  std::string_view locality;  // the customer's
  const LoanRecord* loan = nullptr;  // the one that it was made on, if any
  int settled_early_by = 0;          // days, as `days_settled_early` gives them

  // A sum that does not fit a stored amount refuses the operation, and needs no more look-ups.
  bool sums_fit() const {
    return total.fits() && look_back.total.fits() && split_payments.total.fits();
  }
};

// What the checks found about one operation.
template <class Run>
struct AlertFindings {
  bool is_unusual = false;
  AlertRecord alert = AlertRecord::without_findings();  // still without key and stamp
  // The movements of each window whose check has fired.
  Run look_back;
  Run split_payments;
  // The operation's day, and the first day of each window whose check has fired.
  Date day;
  std::optional<Date> look_back_from;
  std::optional<Date> split_payments_from;

  // The record that keeps the findings under `key`, stamped as it is stored.
  AlertRecord alert_record(const Context& context, const AlertKey& key) const {
    AlertRecord record = alert;
    record.set(AlertRecord::alert_key, key);
    record.set(AlertRecord::stamp, audit_stamp(context));
    return record;
  }

  // Has the suite count the days from the first day of each window that has fired to the
  // operation's day. Only such a window needs them, so the checks leave them to this.
  void count_window_days(SuiteDates& dates) {
    if (look_back_from) {
      alert.set(AlertRecord::look_back_days, dates.days_between(*look_back_from, day));
    }
    if (split_payments_from) {
      alert.set(AlertRecord::split_days, dates.days_between(*split_payments_from, day));
    }
  }

  template <class Encoding>
  void note(Field<AlertRecord::kSize, Encoding> finding, typename Encoding::Value value) {
    alert.set(finding, value);
    is_unusual = true;
  }
};

// Every check is made, whatever the others find. Each sets fields of its own, so their order
// does not matter. The days of a window that fires are still to be counted.
template <class Run>
Result<AlertFindings<Run>> check(const AlertLimits& limits, const OperationFacts<Run>& operation) {
  if (!operation.sums_fit()) return kSumTooLarge;
  AlertFindings<Run> findings;
  findings.day = operation.day;
  const Money total = operation.total;
  if (total > limits.profile_limit) findings.note(AlertRecord::profile_total, total);
  if (total > limits.payment_threshold) findings.note(AlertRecord::payment_total, total);

  const WindowTotal<Run>& look_back = operation.look_back;
  if (look_back.total > limits.profile_limit) {
    findings.note(AlertRecord::look_back_total, look_back.total);
    findings.look_back = look_back.movements;
    findings.look_back_from = look_back.first_day;
  }
  const WindowTotal<Run>& split_payments = operation.split_payments;
  if (split_payments.total > limits.payment_threshold) {
    findings.note(AlertRecord::split_total, split_payments.total);
    findings.split_payments = split_payments.movements;
    findings.split_payments_from = split_payments.first_day;
  }

  if (limits.checks_locality_of(total) && operation.is_distant) {
    findings.note(AlertRecord::customer_locality, operation.locality);
  }
  // Naming the loan is no finding.
  if (const LoanRecord* loan = operation.loan) {
    findings.alert.set(AlertRecord::loan_code, (*loan)[LoanRecord::currency_code]);
    const int days = operation.settled_early_by;
    if (days > 0) findings.note(AlertRecord::payoff_days, days);
  }
  return findings;
}

}  // namespace vermalia
