// Whether a group of loan movements is large enough for the authority to hear of it.
#pragma once

#include <string>

#include "exports/authority_codes.h"
#include "exports/missing_loan_list.h"
#include "suite/cash_thresholds.h"
#include "suite/loans.h"
#include "tables/threshold_record.h"

namespace vermalia::exports {

struct LoanTerms {
  Money upper_threshold;  // before the daily factor
  std::string reported_currency;
  LoanRecord loan;
};

// All that the groups of one loan are judged by. The rest is read only for those reported.
struct Borrowing {
  std::string customer_type;
  bool is_exempt = false;
  bool is_loan_sought = false;     // not before a group needs it
  std::optional<LoanTerms> terms;  // once the loan is found
};

struct RelevantOperation {
  LoanTerms terms;
  Money total;  // it fits a stored amount
};

class Relevance {
 public:
  Relevance(const Context& context, AuthorityCodes& codes, MissingLoanList& missing_loans,
            bool deducts_charges);

  // `group` is the movement that opened the group, with the group's sums as its amounts. Nothing
  // when the customer is exempt, when the total is zero or below the threshold, or when the loan
  // is missing: the group then goes on the list. What is read of the loan stays in `borrowing`.
  Outcome<std::optional<RelevantOperation>> judge(const LoanMovementRecord& group,
                                                  Borrowing& borrowing);

 private:
  Outcome<std::optional<LoanTerms>> read_terms(std::string_view loan_key,
                                               std::string_view customer_type);
  // The groups come in the order of their days, so that one day's factor serves a run of them.
  // A factor is the institution's own.
  Outcome<ThresholdFactor> factor_before(const LoanMovementRecord& group);
  Outcome<ThresholdFactor> read_factor_before(const LoanMovementRecord& group);
  Outcome<Money> total_of(const LoanMovementRecord& group, const LoanRecord& loan);

  AuthorityCodes& codes_;
  MissingLoanList& missing_loans_;
  bool deducts_charges_;
  Loans loans_;
  CashThresholds thresholds_;
  CachedLookup<ThresholdRecord> factors_;

  struct DayFactor {
    std::string institution;
    Date day;
    ThresholdFactor factor;
  };
  std::optional<DayFactor> last_factor_;  // of the latest day whose factor was found
};

}  // namespace vermalia::exports
