/*
 * Decides whether a group of movements is relevant, which it is when its total reaches the loan's
 * upper threshold times the factor of the day before. The tests that need no table come first,
 * then the loan's terms, the factor and the charges. An empty verdict means not relevant, while a
 * Stop ends the export. What is learnt of a loan is kept in the caller's Borrowing, and the last
 * factor in this object.
 */
#include "exports/relevance.h"

#include "tables/catalog_tables.h"

namespace vermalia::exports {
namespace {

using Movement = LoanMovementRecord;
using Verdict = std::optional<RelevantOperation>;

// The thresholds and the daily factors of this currency hold for the loans of every currency.
constexpr std::string_view kThresholdCurrency = "001";

// Looks at each sum by itself. Sums that cancel out, such as 100 and -100, pass this test, which
// is why judge also tests the total.
bool are_all_zero(const MovementAmounts& sums) {
  return std::ranges::all_of(MovementAmounts::amounts,
                             [&](auto amount) { return sums[amount].is_zero(); });
}

}  // namespace

Relevance::Relevance(const Context& context, AuthorityCodes& codes, MissingLoanList& missing_loans,
                     bool deducts_charges)
    : codes_(codes),
      missing_loans_(missing_loans),
      deducts_charges_(deducts_charges),
      loans_(context),
      thresholds_(context),
      factors_(context, kRelevantThresholds) {}

Outcome<Verdict> Relevance::judge(const Movement& group, Borrowing& borrowing) {
  if (borrowing.is_exempt || are_all_zero(group[Movement::amounts])) return Verdict();
  // The flag is set only after a successful read, and also when the loan proved missing, so
  // further groups are listed without seeking it again. A Borrowing must therefore stay with one
  // loan and one customer type.
  if (!borrowing.is_loan_sought) {
    const auto read = read_terms(group[Movement::loan_key], borrowing.customer_type);
    if (!read) return read.error();
    borrowing.terms = *read;
    borrowing.is_loan_sought = true;
  }
  const std::optional<LoanTerms>& terms = borrowing.terms;
  if (!terms) {
    missing_loans_.add(group);
    return Verdict();
  }

  const auto factor = factor_before(group);
  if (!factor) return factor.error();
  const auto total = total_of(group, terms->loan);
  if (!total) return total.error();
  // A total equal to the limit is relevant: with a limit of 15,000.00, that very sum counts and
  // 14,999.99 does not. A zero total never does, even if the threshold is zero.
  if (total->is_zero() || *total < terms->upper_threshold.times(*factor)) return Verdict();
  if (!total->fits()) return Stop{Message::work_file_not_written};
  return Verdict({*terms, *total});
}

// Only a missing loan gives an empty result. A loan whose currency code or thresholds are missing
// stops the export with a message.
Outcome<std::optional<LoanTerms>> Relevance::read_terms(std::string_view loan_key,
                                                        std::string_view customer_type) {
  const Found<LoanRecord> found = loans_.find(loan_key);
  if (!found) return kTableFailed;
  if (!*found) return std::optional<LoanTerms>();
  const LoanRecord& loan = **found;

  const auto currency = codes_.currency(loan[LoanRecord::currency_code]);
  if (!currency) return currency.error();
  if (!*currency) return Stop{Message::loan_currency_missing};
  const auto thresholds = thresholds_.find({loan[LoanRecord::institution_code], customer_type,
                                            loan[LoanRecord::office_code], kThresholdCurrency});
  if (!thresholds) return kTableFailed;
  if (!*thresholds) return Stop{Message::cash_thresholds_missing};
  return std::optional(LoanTerms{(**thresholds)[Ovrma02Record::value_2], **currency, loan});
}

Outcome<ThresholdFactor> Relevance::factor_before(const Movement& group) {
  const Date day = group[Movement::date];
  const std::string_view institution = group[Movement::institution_code];
  // Only the latest factor is remembered, which serves well while groups of the same day and
  // institution follow one another.
  if (last_factor_ && last_factor_->day == day && last_factor_->institution == institution) {
    return last_factor_->factor;
  }
  const auto factor = read_factor_before(group);
  // A failure is not remembered, so the next call reads again.
  if (factor) last_factor_ = DayFactor{std::string(institution), day, *factor};
  return factor;
}

Outcome<ThresholdFactor> Relevance::read_factor_before(const Movement& group) {
  // A movement of 1 March 2024 takes the factor of 29 February. A date with no day before it ends
  // like a missing factor.
  const std::optional<Date> eve = group[Movement::date].plus_days(-1);
  if (!eve) return Stop{Message::daily_value_missing};
  const auto daily =
      factors_.find(group[Movement::institution_code], kThresholdCurrency, eve->text());
  if (!daily) return kTableFailed;
  if (!*daily) return Stop{Message::daily_value_missing};
  return (**daily)[ThresholdRecord::factor];
}

Outcome<Money> Relevance::total_of(const Movement& group, const LoanRecord& loan) {
  // Charges are read only if this export deducts them and the movement's class can have them;
  // otherwise the group's total stands as it is.
  if (!deducts_charges_ || group[Movement::movement_class] != Movement::kClassWithCharges) {
    return group.total();
  }
  const Result<Money> charges = loans_.deductible_charges(loan);
  if (!charges) return kTableFailed;
  return less_charges(group.total(), *charges);
}

}  // namespace vermalia::exports
