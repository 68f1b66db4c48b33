/*
 * Looks for a loan's activity in its application first and in its product second, reading the
 * product only when the application names none. An empty result means that neither has one.
 */
#include "exports/loan_activities.h"

#include "schema/suite_tables.h"

namespace vermalia::exports {
namespace {

using Activity = std::optional<std::string>;

Activity if_used(std::string_view code) {
  return LoanApplicationRecord::is_unused(code) ? Activity() : Activity(code);
}

Activity first_named_in(const LoanApplicationRecord& application) {
  // The order of activity_codes decides: the first used code wins.
  for (const auto code : LoanApplicationRecord::activity_codes) {
    if (Activity activity = if_used(application[code])) return activity;
  }
  return std::nullopt;
}

}  // namespace

LoanActivities::LoanActivities(const Context& context, OnProductFailure on_product_failure)
    : applications_(context, kLoanApplications),
      products_(context, kLoanProducts),
      on_product_failure_(on_product_failure) {}

Outcome<Activity> LoanActivities::of(const LoanRecord& loan) {
  const auto application = applications_.find(loan.application_key());
  if (!application) return kTableFailed;
  // A missing application is no error and leads on to the product.
  if (Activity own = *application ? first_named_in(**application) : Activity()) return own;

  const auto product = products_.find(loan.product_key());
  if (!product && on_product_failure_ == OnProductFailure::stop) return kTableFailed;
  // A failed product read gets this far only under no_activity, and then counts as a product
  // without one.
  return product && *product ? if_used((**product)[LoanProductRecord::activity_code]) : Activity();
}

}  // namespace vermalia::exports
