/*
 * Scores a customer's contributions, savings, loan balance and number of loans, each through its
 * own range table in the parameters. While savings and loan balances are added up, the movements
 * of the same accounts and loans are noted in payment_forms_, which turns them into factors 13 and
 * 14 at the end. That object lives on from customer to customer, so it is emptied first.
 */
#include "monitoring/scoring/holding_factors.h"

#include "monitoring/scoring/points.h"
#include "monitoring/scoring/searches.h"
#include "schema/suite_tables.h"
#include "suite/accounts.h"

namespace vermalia::scoring {
namespace {

using Customer = CustomerRecord;
using Parameters = Ovrma27Record;
using Score = Ovrma29Record;

bool takes(const LoanWalk& walk, const LoanRecord& loan) {
  return loan.is_current() &&
         (walk.takes_foreign_currency || loan[LoanRecord::currency_code] == kLocalCurrency);
}

}  // namespace

HoldingFactors::HoldingFactors(const Context& context, const Parameters& parameters,
                               const FactorRules& rules)
    : institution_(context.institution()),
      parameters_(parameters),
      rules_(rules),
      contributions_(context, contributions_table(context)),
      accounts_(context, savings_accounts_table(context)),
      loans_(context, kLoans),
      payment_forms_(context, rules.amounts_per_movement) {}

void HoldingFactors::fill(const Customer& customer, Score& score) {
  // Otherwise a large movement of the previous customer could still win.
  payment_forms_.forget();
  fill_contributions(customer, score);
  fill_savings(customer, score);
  fill_loan_balance(customer, score);
  fill_loan_count(customer, score);
  // Has to follow the savings and the loan balance, which feed it.
  payment_forms_.fill(parameters_, score);
}

void HoldingFactors::fill_contributions(const Customer& customer, Score& score) {
  const auto paid_in = contributions_.find(customer[Customer::customer_key], kLocalCurrency);
  if (!paid_in) return;
  if (*paid_in) {
    score.set_text(Score::factor_9_value, (*paid_in)->text(ContributionRecord::balance));
  }
  // Also reached without a contribution record: the value is then still the cleared one, and the
  // points are those the table gives for it.
  score.set(Score::factor_9_points,
            points_in(parameters_[Parameters::factor_9_range_table], score[Score::factor_9_value]));
}

// The two totals are scored as stored, so one with too many digits scores as the largest amount.
void HoldingFactors::fill_savings(const Customer& customer, Score& score) {
  Money total;
  for (const IdentityDocument& document : documents_of(customer)) {
    total += savings_under(customer[Customer::institution_code], document);
  }
  score.set(Score::factor_10_value, total.saturated());
  score.set(Score::factor_10_points, points_in(parameters_[Parameters::factor_10_range_table],
                                               score[Score::factor_10_value]));
}

void HoldingFactors::fill_loan_balance(const Customer& customer, Score& score) {
  Money total;
  const auto add = [&](const LoanRecord& loan) {
    total += loan[LoanRecord::balance];
    payment_forms_.note_movements_of(loan);
  };
  // A failed walk drops the partial total, but the movements noted until then still count for the
  // payment forms.
  if (!for_each_loan(customer, rules_.summed_loans, add)) return;
  score.set(Score::factor_11_value, total.saturated());
  score.set(Score::factor_11_points, points_in(parameters_[Parameters::factor_11_range_table],
                                               score[Score::factor_11_value]));
}

void HoldingFactors::fill_loan_count(const Customer& customer, Score& score) {
  int64_t count = 0;
  // This walk goes by its own rule and notes no movements, so among loans only those of the
  // balance walk bear on the payment forms.
  if (!for_each_loan(customer, rules_.counted_loans, [&](const LoanRecord&) { ++count; })) return;
  score.set(Score::factor_12_value, count);
  score.set(Score::factor_12_points,
            points_in(parameters_[Parameters::factor_12_range_table], Money::from_units(count)));
}

// Only the local currency is added up, but the movements of every account count.
Money HoldingFactors::savings_under(std::string_view institution,
                                    const IdentityDocument& document) {
  using Account = SavingsAccountRecord;
  Account first;
  first.set(Account::institution_code, institution);
  first.set(Account::holder_document, document);
  Money total;
  for (const Account& account : accounts_.scan(first, Account::kByHolder)) {
    // The scan follows the holder order and does not stop by itself, so the first account of
    // another institution or document ends it.
    if (account[Account::institution_code] != institution) break;
    if (account[Account::holder_document] != document) break;
    if (account[Account::currency_code] == kLocalCurrency) total += account[Account::balance];
    payment_forms_.note_movements_of(account);
  }
  return total;
}

template <class Take>
Result<> HoldingFactors::for_each_loan(const Customer& customer, const LoanWalk& walk, Take take) {
  return walk_loans(loans_, customer, walk.key, [&](const LoanRecord& loan) {
    if (loan[LoanRecord::institution_code] != institution_) return false;
    if (loan[LoanRecord::customer_code] != customer[Customer::customer_code]) return false;
    // Decides whether a loan that is not taken is stepped over or ends the walk. For a taken, a
    // foreign and another taken loan in a row, the count is 2 when goes_past_others is true and 1
    // when it is false.
    if (!takes(walk, loan)) return walk.goes_past_others;
    take(loan);
    return true;
  });
}

}  // namespace vermalia::scoring
