/*
 * Finds a customer's profile amount by asking several sources in a fixed order, where zero means
 * "ask the next one". Failed reads, missing records and expenses above income all come out as
 * zero, so none of them ends the search or reaches the caller of `amount_of`. The switches are
 * read separately beforehand, and there a failed read is returned as an error.
 */
#include "monitoring/profile_cascade.h"

#include "schema/suite_tables.h"

namespace vermalia {
namespace {

using Switches = InstitutionSwitchRecord;
using Profile = CustomerProfileRecord;

// Incomes less expenses, and never below zero.
template <class Means>
Money surplus_of(const Means& means) {
  // Incomes of 500 and expenses of 700 give -200, which is returned as zero and so passes the
  // question to the next source.
  Money surplus;
  for (const auto income : Means::incomes) surplus += means[income];
  for (const auto expense : Means::expenses) surplus -= means[expense];
  return std::max(surplus, Money());
}

}  // namespace

Result<Switches> read_profile_switches(const Context& context) {
  const auto found = Lookup<Switches>(context, kInstitutionSwitches).find(context.institution());
  if (!found) return found.error();
  return found->value_or(Switches());
}

ProfileCascade::ProfileCascade(const Context& context, const Switches& switches,
                               const OwnProfiles& own)
    : switches_(switches),
      sums_entries_(own.sums_entries),
      evaluations_(context, kCustomerEvaluations),
      loan_profiles_(context, kLoanProfiles),
      products_(context, kLoanProducts),
      entries_(context, kProfileEntries),
      profiles_(context, own.table) {}

Money ProfileCascade::amount_of(std::string_view customer_key,
                                const std::optional<LoanRecord>& loan) {
  const bool asks_customers =
      switches_[Switches::customer_profile_switch] == Switches::kCustomerProfileOn;
  // Includes the test for a loan, so `*loan` below is reached only when there is one.
  const bool asks_loans =
      loan && switches_[Switches::loan_profile_switch] == Switches::kLoanProfileOn;
  const bool asks_own = switches_[Switches::own_profile_switch] == Switches::kOwnProfileOn;

  Money amount;
  if (asks_customers) amount = from_evaluation(customer_key);
  if (amount.is_zero() && asks_loans) amount = from_loan(*loan);
  if (amount.is_zero() && asks_own) amount = from_own_profiles(customer_key);
  // Matters for a loan whose profile gives zero or cannot be read. When the loan has no profile,
  // `from_loan` has already asked the product.
  if (amount.is_zero() && asks_loans) amount = from_product(*loan);
  return amount;
}

// A get last on this table answers the customer's latest evaluation, or the record after it.
Money ProfileCascade::from_evaluation(std::string_view customer_key) {
  using Evaluation = CustomerEvaluationRecord;
  Evaluation evaluation;
  evaluation.set(Evaluation::customer_key, customer_key);
  evaluation.set(Evaluation::evaluation_number, 0);
  // Looks at the record as it is at the time of the call, so it can be asked again after each
  // read.
  const auto is_theirs = [&] { return evaluation[Evaluation::customer_key] == customer_key; };

  if (!evaluations_.get_last(evaluation)) return {};
  // One step back is enough. For a customer B without evaluations, the first read may give C's
  // record and the step back A's, and the answer is zero.
  if (!is_theirs() && !(evaluations_.get_previous(evaluation) && is_theirs())) return {};
  return surplus_of(evaluation);
}

Money ProfileCascade::from_loan(const LoanRecord& loan) {
  const Found<LoanProfileRecord> profile = loan_profiles_.find(loan.application_key());
  if (!profile) return {};
  return *profile ? surplus_of(**profile) : from_product(loan);
}

Money ProfileCascade::from_product(const LoanRecord& loan) {
  const auto product = unless_failed(products_.find(loan.product_key()));
  // The sign is dropped: a stored -300 counts as 300.
  return product ? (*product)[LoanProductRecord::profile_amount].abs() : Money();
}

Money ProfileCascade::from_own_profiles(std::string_view customer_key) {
  Profile profile;
  profile.set(Profile::customer_key, customer_key);
  // The zeros serve two reads: they are where the scan of the entries starts, and they complete
  // the exact key that `get_equal` looks for.
  profile.fill(Profile::key_tail, '0');
  if (const Money sum = sums_entries_ ? sum_of_entries(profile) : Money(); !sum.is_zero()) {
    return sum;
  }
  return profiles_.get_equal(profile) ? profile[Profile::profile_amount] : Money();
}

Money ProfileCascade::sum_of_entries(const Profile& first) {
  Money sum;
  for (const Profile& entry : entries_.scan(first)) {
    // The scan has a start but no end of its own, so it must be left at the first record of
    // another customer.
    if (entry[Profile::customer_key] != first[Profile::customer_key]) break;
    sum += entry[Profile::profile_amount];
  }
  return sum;
}

// Needs the same `own` as the cascade, since that names the table to close.
void close_reference_tables(const Context& context, const OwnProfiles& own) {
  close_table(context, kCustomerTypes);
  close_table(context, own.table);
}

}  // namespace vermalia
